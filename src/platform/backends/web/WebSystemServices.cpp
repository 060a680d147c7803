/*
 * Carries requests to open an address or share a result from C++ into the page through EM_JS
 * functions. Strings cross as C pointers and are decoded before the JavaScript function returns,
 * so the caller's buffers need not outlive the call although sharing and copying finish later in
 * promises.
 */
#include "platform/backends/web/WebSystemServices.h"

#include <emscripten/emscripten.h>

#include "platform/http/HttpClient.h"

// clang-format off
EM_JS(void, shindo7_open_address, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(int, shindo7_has_share_sheet, (), {
    return typeof navigator.share === "function" ? 1 : 0;
});

EM_JS(void, shindo7_share, (const char* textPtr, const char* linkPtr, const char* imagePtr), {
    var text = UTF8ToString(textPtr), link = UTF8ToString(linkPtr), image = UTF8ToString(imagePtr);
    var data = {text: text};
    if (link) data.url = link;
    if (image) {
        // A picture that cannot be read or wrapped is only logged; the share goes on with the text
        // and link.
        try {
            var bytes = FS.readFile(image);
            var file = new File([bytes], "shindo7.png", {type: "image/png"});
            // The browser is asked about this very file, since one that shares text may still
            // refuse files.
            if (navigator.canShare && navigator.canShare({files: [file]})) data.files = [file];
        } catch (e) {
            console.warn("shindo7: the captured picture cannot be shared: " + e);
        }
    }
    var copy = function() {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text + link).catch(function(e) {
                console.warn("shindo7: the share text could not be copied: " + e);
            });
        }
    };
    if (typeof navigator.share === "function") {
        navigator.share(data).catch(function(e) {
            // The player closing the sheet is not a failure; a refused share falls back to a copy.
            if (!e || e.name !== "AbortError") copy();
        });
    } else {
        copy();
    }
});
// clang-format on

void WebSystemServices::OpenAddress(const std::string& url) {
    // An address that fails this check is dropped silently, with no report to the caller.
    if (!HttpClient::IsHttpsUrl(url)) return;
    shindo7_open_address(url.c_str());
}

void WebSystemServices::Share(const std::string& text, const std::string& link,
                              const std::string& imagePath) {
    shindo7_share(text.c_str(), link.c_str(), imagePath.c_str());
}

bool WebSystemServices::IsShareSheetShown() const {
    return shindo7_has_share_sheet() != 0;
}
