#pragma once
// Opens links in a new browser tab, with `noopener` so the page opened cannot reach back into
// the game's. A blocked pop-up is the browser's to report; the page logs any error.
#include <string>
#include <vector>

#include "engine/services.h"

namespace zen {

class WebLinkOpener : public LinkOpener {
public:
    void Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace zen
