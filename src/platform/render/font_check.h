#pragma once
// A TrueType file checked before the rasteriser sees it. The rasteriser trusts every offset it
// reads, so a cut or damaged file would make it read past the end; this walks the same tables,
// mappings and outlines it will walk and refuses anything that points outside the file.
#include <string>
#include <vector>

namespace zen {

// True when the glyph outlines of `codepoints` in `ttf` (one font, TrueType outlines) can be
// baked without any read outside the file; else false with `why`.
bool CheckTrueType(const std::vector<unsigned char>& ttf, const std::vector<int>& codepoints, std::string& why);

}  // namespace zen
