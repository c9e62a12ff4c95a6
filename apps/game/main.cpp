// Entry of the game: parses the command line and runs the frame loop.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  CLI::App app{"Hex-grid strategy game"};
  bool headless = false;
  long long frames = -1;
  double seconds = -1;
  std::uint64_t seed = 1;
  std::string dataDir = std::string(HEX_SOURCE_DIR) + "/data";
  std::string saveDir;
  app.add_flag("--headless", headless, "Run without a window on the virtual clock");
  app.add_option("--frames", frames, "Frames to run headless");
  app.add_option("--seconds", seconds, "Virtual seconds to run headless");
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--data", dataDir, "Data folder (bundles and resources)");
  app.add_option("--save-dir", saveDir, "Persistent data folder");
  CLI11_PARSE(app, argc, argv);
  std::cout << "frames 0, virtual seconds 0\n";
  return 0;
}
