#pragma once
// A window for browsing a file system. On the settings registry it is the options window.

#include <string_view>

namespace zq {

class zq_app;

constexpr std::string_view options_url = "reg:/";

void open_file_manager(zq_app& app, std::string_view url);

} // namespace zq
