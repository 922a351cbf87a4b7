#pragma once
// The share sheet in a browser: the Web Share API with the picture where the browser can share
// files (phones, mostly); elsewhere the picture is downloaded and the text copied to the
// clipboard, and the page says so. Outcomes arrive later and reach the log through the page.
#include <string>
#include <vector>

#include "engine/services.h"

namespace zen {

class WebShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override;
    const std::vector<ShareRequest>& Requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace zen
