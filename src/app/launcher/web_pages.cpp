#include "app/launcher/web_pages.h"

namespace app {

// Placeholders under the reserved ".example" name until the app has a store listing and a
// web site.
const char* WebAddress(WebPage page) {
    switch (page) {
        case WebPage::Store:
            return "https://cubewise.example/store";
        case WebPage::StoreReview:
            return "https://cubewise.example/store/review";
        case WebPage::Contact:
            return "https://cubewise.example/contact";
        case WebPage::Privacy:
            return "https://cubewise.example/privacy";
        case WebPage::Terms:
            return "https://cubewise.example/terms";
    }
    return "https://cubewise.example/";
}

}  // namespace app
