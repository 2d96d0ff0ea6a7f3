#pragma once
// Opening and closing the application's one project.

#include <string>

namespace zq {

class zq_app;

// Loads the project, or offers to create it, and shows it. It replaces the current one, which is not saved.
void open_project(zq_app& app, const std::string& name);
void ask_and_open_project(zq_app& app);

// Saves the project first. False when that fails and the user would rather keep it open.
bool close_project(zq_app& app);

} // namespace zq
