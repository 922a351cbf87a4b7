/*
 * Hands a picture and text from the game to the browser's share sheet, or saves them locally when
 * the sheet can't take them. Share keeps the request, reads the picture into memory and passes
 * bytes and strings to zentrel_share, which returns before the outcome is known. Outcomes come
 * later through promises, as lines queued in Module.zentrelPageLog and, on the fallback path, a
 * toast.
 */
#include "platform/web/web_share_sheet.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>

// clang-format off
EM_JS(void, zentrel_share, (const unsigned char* bytes, int size, const char* nameC, const char* subjectC, const char* textC), {
    var name = UTF8ToString(nameC), subject = UTF8ToString(subjectC), text = UTF8ToString(textC);
    function log(line) {
        (Module.zentrelPageLog = Module.zentrelPageLog || []).push("share: " + String(line).split(String.fromCharCode(10)).join(" "));
    }
    function toast(line) { if (typeof Module.zentrelToast === "function") Module.zentrelToast(line); }
    // A copy: the game's memory may move or be reused before the browser reads it.
    var file = size > 0 ? new File([HEAPU8.slice(bytes, bytes + size)], name, { type: "image/png" }) : null;

    function copyText() {
        if (!text) return Promise.resolve(false);
        // The text is copied by selecting it in a temporary textarea, which must be in the
        // document and rendered for select to work; hence opacity 0 rather than display none.
        function byCommand() {
            var area = document.createElement("textarea");
            area.value = text;
            area.setAttribute("readonly", "");
            area.style.position = "fixed";
            area.style.opacity = "0";
            document.body.appendChild(area);
            area.select();
            var ok = false;
            try { ok = document.execCommand("copy"); } catch (e) { ok = false; }
            area.remove();
            return ok;
        }
        // A refused clipboard write resolves to byCommand's result, so the caller gets true or
        // false either way.
        if (navigator.clipboard && navigator.clipboard.writeText)
            return navigator.clipboard.writeText(text).then(function() { return true; }, function() { return byCommand(); });
        return Promise.resolve(byCommand());
    }
    function download() {
        if (!file) return false;
        var url = URL.createObjectURL(file);
        var a = document.createElement("a");
        a.href = url;
        a.download = name;
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The URL must outlive the click, since the browser may still be reading the file;
        // revoking it later frees the picture.
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return true;
    }
    function fallBack() {
        var saved = download();
        copyText().then(function(copied) {
            log((saved ? "picture downloaded as " + name : "no picture") + "; " + (copied ? "text copied to the clipboard" : text ? "the text could not be copied" : "no text"));
            toast([saved ? "Picture downloaded" : "", copied ? "Text copied to the clipboard" : ""].filter(Boolean).join(" - ") || "Nothing to share");
        });
    }

    var data = { title: subject, text: text };
    if (file) data.files = [file];
    var canShare = typeof navigator.share === "function" &&
        (file ? typeof navigator.canShare === "function" && navigator.canShare({ files: [file] }) : true);
    if (!canShare) { fallBack(); return; }
    navigator.share(data).then(function() { log("shared through the share sheet"); }, function(e) {
        // Closing the sheet is the player's choice, so nothing is downloaded or copied then.
        if (e && e.name === "AbortError") { log("the share sheet was closed"); return; }
        log("the share sheet failed (" + (e && e.name ? e.name : e) + "); saving instead");
        fallBack();
    });
});
// clang-format on

namespace zen {

void WebShareSheet::Share(const ShareRequest& request) {
    requests_.push_back(request);
    std::vector<unsigned char> bytes;
    if (!request.file.empty()) {
        if (std::FILE* in = std::fopen(request.file.c_str(), "rb")) {  // a missing file shares no picture
            unsigned char buffer[16384];
            // A 40000-byte picture arrives as 16384, 16384 and 7232 bytes; the next read gives 0
            // and ends the loop.
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(in);
        }
    }
    std::string name = request.file.empty() ? "Zentrel.png" : std::filesystem::path(request.file).filename().string();
    // The pointers need to last only for this call: the script copies the strings and bytes before
    // it returns. Size 0 means no picture, and the name then goes unused.
    zentrel_share(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), request.subject.c_str(), request.text.c_str());
}

}  // namespace zen
