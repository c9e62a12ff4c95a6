// Prefab files from outside: the reader either gives a description or logs an error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/PrefabPath.h"
#include "engine/assets/PrefabReader.h"
#include "engine/log/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Logger quiet;  // no sinks: messages are dropped
  engine::Logger::SetCurrent(&quiet);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto prefab = engine::PrefabReader::Read(text, "fuzz")) {
    // Walk the tree so that every node is touched.
    std::size_t nodes = 0;
    auto walk = [&nodes](const auto& self, const engine::PrefabNode& n) -> void {
      ++nodes;
      for (const auto& c : n.children) self(self, c);
    };
    walk(walk, prefab->root);
  }
  (void)engine::PrefabPath::Parse(text);
  return 0;
}
