#pragma once
#include <string>

// Small game-wide helpers.
class Tool {
 public:
  // The store app's package on the phone.
  static constexpr const char* kMarketPackage = "com.android.vending";

  // Opens a promoted app's store page. On the phone: a view intent for `url` restricted to the
  // app `marketPackage`, through the Java bridge. On the desktop: the address in the system's
  // browser, https addresses only; anything else is logged and refused.
  static void JumpMarketShop(const std::string& url, const std::string& marketPackage);
};
