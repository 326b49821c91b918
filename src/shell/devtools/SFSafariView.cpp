/*
 * Empty bodies let callers link and run without opening a page.
 */
#include "shell/devtools/SFSafariView.h"

void SFSafariView::LaunchUrl(const std::string& /*url*/) {}

void SFSafariView::Dismiss() {}
