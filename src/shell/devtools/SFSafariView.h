#pragma once
#include <string>

// An in-app browser view that this platform does not have: both calls do nothing.
class SFSafariView {
public:
    static void LaunchUrl(const std::string& url);
    static void Dismiss();
};
