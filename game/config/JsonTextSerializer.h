/*
 * Moves records to and from text by way of an intermediate Json value. Writing converts the record
 * first and then formats it; reading parses the text first and then hands the value to
 * Deserialize, which rethrows nlohmann exceptions as the engine's error type. The file methods
 * wrap the same steps around a stream.
 */
#pragma once
// Turns plain records into JSON texts and back. A record type provides nlohmann-style
// to_json / from_json for engine::json::Json; the JSON shape is the record's own.
// Failures raise engine::json::Error; empty input is not an error.

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

class JsonTextSerializer {
 public:
  // Options a caller may set before a text is read into a record.
  struct Serializer {
    int maxDepth = engine::json::kDefaultMaxDepth;
  };

  template <class T>
  static std::string ConvertToJson(const T& data, bool isCompressed) {
    engine::json::Json value;
    try {
      value = data;
    } catch (const std::exception& e) {
      throw engine::json::Error(std::string("cannot serialise: ") + e.what());
    }
    return isCompressed ? engine::json::WriteCompact(value) : engine::json::WriteIndented(value);
  }

  template <class T>
  static std::optional<T> LoadJsonText(std::string_view text) {
    return LoadJsonText<T>(text, [](Serializer&) {});
  }

  template <class T>
  static std::optional<T> LoadJsonText(std::string_view text, const std::function<void(Serializer&)>& configure) {
    if (text.empty()) return std::nullopt;
    Serializer serializer;
    // Must run before the parse, since maxDepth is read from the serializer there.
    configure(serializer);
    return Deserialize<T>(engine::json::Parse(text, serializer.maxDepth));
  }

  // Only the parse is guarded: malformed text gives false, while well-formed text that does not
  // fit T still throws from Deserialize. In both cases result has not been assigned yet.
  template <class T>
  static bool TryLoadJsonText(std::string_view text, T& result) {
    if (text.empty()) return false;
    engine::json::Json value;
    try {
      value = engine::json::Parse(text);
    } catch (const engine::json::Error&) {
      return false;
    }
    result = Deserialize<T>(value);
    return true;
  }

  template <class T>
  static std::string SaveJsonFile(const std::filesystem::path& path, const T& data, bool isCompressed) {
    // Converting before opening matters because trunc empties an existing file; a record that
    // fails to convert leaves the old contents in place.
    std::string text = ConvertToJson(data, isCompressed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw engine::json::Error("cannot write " + path.string());
    out << text;
    out.close();
    // Closing flushes buffered bytes, so this second check also catches writes that fail late,
    // such as on a full disk.
    if (!out) throw engine::json::Error("cannot write " + path.string());
    return text;
  }

  template <class T>
  static std::optional<T> LoadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    return Deserialize<T>(engine::json::Parse(text));
  }

 private:
  template <class T>
  static T Deserialize(const engine::json::Json& value) {
    try {
      return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw engine::json::Error(std::string("cannot read the record: ") + e.what());
    }
  }
};
