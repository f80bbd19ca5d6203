/*
 * Gives the name and version text that main prints for --help and --version.
 */
#pragma once
namespace app {
constexpr const char* kGameName = "Leafrunner";
constexpr const char* kGameVersion = "0.1.0";
}  // namespace app
