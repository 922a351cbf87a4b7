# cmake -DSOURCE=web -DOUT=build-web/web -DRESOURCES=build/resources -DASSETS=src/assets -P stage_page.cmake
# Copies the page beside zentrel.js with its icons, and writes the service worker with a cache
# name made from everything it caches, so any change to the game ships as a new cache.
foreach(v SOURCE OUT RESOURCES ASSETS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "stage_page.cmake needs -D${v}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${OUT}/icons)
configure_file(${RESOURCES}/sprites/ball_red.png ${OUT}/icons/ball_red.png COPYONLY)
configure_file(${RESOURCES}/image/Zentrel.png ${OUT}/icons/zentrel.png COPYONLY)
file(REMOVE ${OUT}/icons/title.png)  # left by older builds; the page no longer shows it
# The font: no picture of the main menu's first frame has text, so the page fetches it after the
# program instead of beside it (the first frame still waits for it).
file(MAKE_DIRECTORY ${OUT}/fonts)
configure_file(${RESOURCES}/fonts/DejaVuSans-Bold.ttf ${OUT}/fonts/DejaVuSans-Bold.ttf COPYONLY)

# The manifest states each icon's size: read from the PNG header, so replaced art stays true.
function(png_size path out)
  file(READ ${path} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 w)
  string(SUBSTRING ${header} 8 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out} "${w}x${h}" PARENT_SCOPE)
endfunction()
png_size(${OUT}/icons/ball_red.png BALL_SIZE)
# The icon goes out by its version too: the page's icon, the manifest's and the worker's copy are
# then one immutable HTTP-cache entry, so a worker installing while the browser still fetches the
# icon never sends a second request for it.
file(SHA256 ${OUT}/icons/ball_red.png h)
string(SUBSTRING ${h} 0 12 BALL_VERSION)
png_size(${OUT}/icons/zentrel.png PICTURE_SIZE)
configure_file(${SOURCE}/manifest.webmanifest ${OUT}/manifest.webmanifest @ONLY)

configure_file(${SOURCE}/art_worker.js ${OUT}/art_worker.js COPYONLY)

# The art cache's name: a digest of the generator's sources and of the worker that fills the
# cache, so the same generator's art is kept across game versions and a new one is made again.
file(GLOB generator ${ASSETS}/*.cpp ${ASSETS}/*.h)
list(SORT generator)
set(ART_DIGEST "")
foreach(f ${generator} ${SOURCE}/art_worker.js)
  file(SHA256 ${f} h)
  string(APPEND ART_DIGEST "${h}")
endforeach()
string(SHA256 ART_DIGEST "${ART_DIGEST}")
string(SUBSTRING ${ART_DIGEST} 0 16 ART_DIGEST)
# How many families the page asks its workers for: the entries of the generator's one list (the
# game checks the count when it starts).
file(READ ${ASSETS}/families.h families)
string(REGEX MATCH "kFamilies\\[\\] = {[^;]*};" families "${families}")
string(REGEX MATCHALL "\n    {\"" entries "${families}")
list(LENGTH entries ART_FAMILIES)
if(ART_FAMILIES EQUAL 0)
  message(FATAL_ERROR "stage_page.cmake: no families found in ${ASSETS}/families.h")
endif()
# The main menu's families drawn in bands (an entry naming its one picture, &k...Picture): the page
# shares each one's rows out to all its workers first.
string(REGEX MATCHALL "\n    {\"[^\n]*" entries "${families}")
set(ART_BANDED "")
set(ART_MAIN_MENU 0)  # how many families the main menu shows: the first of the list
set(index 0)
foreach(e ${entries})
  if(e MATCHES "FirstUse::MainMenu, &k[A-Za-z]*Picture}")
    list(APPEND ART_BANDED ${index})
  endif()
  if(e MATCHES "FirstUse::MainMenu[,}]")
    math(EXPR ART_MAIN_MENU "${index} + 1")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
list(JOIN ART_BANDED ", " ART_BANDED)
set(ART_BANDED "[${ART_BANDED}]")

# The game files go out as NAME?v=HASH (their own content hash): a host may cache them for
# ever, and the service worker copies an unchanged one from the old version's cache.
set(versions "")
set(PRELOADS "")
set(shell "'./'" "'manifest.webmanifest'" "'icons/ball_red.png?v=${BALL_VERSION}'")
set(hashes "")
foreach(f zentrel.js zentrel.wasm zentrel.data fonts/DejaVuSans-Bold.ttf art_worker.js menu_art.wasm manifest.webmanifest icons/ball_red.png)
  if(NOT EXISTS ${OUT}/${f})
    message(FATAL_ERROR "stage_page.cmake: ${OUT}/${f} is missing")
  endif()
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${f}=${h}\n")
  if(f MATCHES "^zentrel\\." OR f STREQUAL "art_worker.js" OR f STREQUAL "menu_art.wasm" OR f MATCHES "^fonts/")
    string(SUBSTRING ${h} 0 12 short)
    list(APPEND versions "\"${f}\": \"${short}\"")
    list(APPEND shell "'${f}?v=${short}'")
    if(f STREQUAL "art_worker.js" OR f STREQUAL "menu_art.wasm" OR f MATCHES "^fonts/")
      # fetched by the workers, the main menu's pictures module by the page once it knows the art
      # cache lacks them, and the font by the page once the program is compiled
    elseif(f STREQUAL "zentrel.js")
      string(APPEND PRELOADS "<link rel=\"preload\" href=\"${f}?v=${short}\" as=\"script\">\n")
    else()
      string(APPEND PRELOADS "<link rel=\"preload\" href=\"${f}?v=${short}\" as=\"fetch\" crossorigin>\n")
    endif()
  endif()
endforeach()
list(JOIN versions ", " FILE_VERSIONS)
set(FILE_VERSIONS "{ ${FILE_VERSIONS} }")
list(JOIN shell ", " shell_list)
set(shell_json "[${shell_list}]")
configure_file(${SOURCE}/index.html ${OUT}/index.html @ONLY)
file(SHA256 ${OUT}/index.html h)
string(APPEND hashes "index.html=${h}\n")

file(READ ${SOURCE}/sw.js sw)
string(SHA256 version "${sw}${hashes}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@CACHE_VERSION@" "${version}" sw "${sw}")
string(REPLACE "@SHELL@" "${shell_json}" sw "${sw}")
file(WRITE ${OUT}/sw.js.new "${sw}")
file(COPY_FILE ${OUT}/sw.js.new ${OUT}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/sw.js.new)

# Precompressed copies beside each text and binary file, for a server that sends what the
# browser accepts (web/serve.mjs does; see the README for other hosts). PNGs are left alone:
# they are compressed already.
find_program(GZIP gzip)
find_program(BROTLI brotli)
foreach(f index.html sw.js manifest.webmanifest zentrel.js zentrel.wasm zentrel.data fonts/DejaVuSans-Bold.ttf art_worker.js menu_art.wasm)
  if(GZIP)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUT}/${f} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "stage_page.cmake: gzip ${f} failed")
    endif()
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${OUT}/${f} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "stage_page.cmake: brotli ${f} failed")
    endif()
  endif()
endforeach()
