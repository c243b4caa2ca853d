#pragma once
// The only web pages the app opens; their addresses are built into the program.

namespace app {

enum class WebPage { Store, StoreReview, Contact, Privacy, Terms };

const char* WebAddress(WebPage page);

}  // namespace app
