/*
 * Turns prefab JSON into a checked PrefabDescription, or logs an error and gives nothing. Read
 * parses the text and hands the document to ReadDocument, which checks the format number and lets
 * a Reader walk the tree from the root down. The first misfit throws with its place in the
 * document and ReadDocument catches it, so a half-read tree is never returned. Field values are
 * checked for shape but stay JSON, as no component type is looked up here. The Reader's two
 * counters run through the whole document, so each document needs a Reader of its own.
 */
#include "engine/assets/PrefabReader.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/assets/PrefabPath.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Puts the place before the reason, as in "root.children[1].name: must be a non-empty text".
// Throwing lets a check at any depth end the whole read without each level passing a failure up.
class PrefabFormatError : public std::runtime_error {
 public:
  PrefabFormatError(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

class Reader {
 public:
  explicit Reader(std::string_view assetName) : asset_(assetName) {}

  // Reads one node and, through "children", everything below it. `where` grows by one key or list
  // index per level and serves only the messages.
  PrefabNode Node(const json::Json& j, const std::string& where) {
    if (!j.is_object()) throw PrefabFormatError(where, "a node must be an object");
    PrefabNode node;
    // Taken before the children are read, which is what makes the numbering pre-order: a root with
    // children A (holding B) and C gives root 0, A 1, B 2, C 3. A nested prefab counts as one
    // node, as its own file is not opened here.
    node.index = nodes_++;
    // Settled before the loop because "components" or "children" may come up before "prefab", and
    // both are refused on a nested prefab.
    const bool nested = j.contains("prefab");
    if (nested) {
      node.prefab = NonEmptyString(j["prefab"], where + ".prefab");
    }
    for (const auto& [key, value] : j.items()) {
      const std::string at = where + "." + key;
      if (key == "prefab") {
        continue;
      } else if (key == "name") {
        node.name = Name(value, at);
      } else if (key == "layer") {
        Layer(value, at, node);
      } else if (key == "active") {
        if (!value.is_boolean()) throw PrefabFormatError(at, "must be true or false");
        node.active = value.get<bool>();
      } else if (key == "transform") {
        node.transform = Transform(value, at);
      } else if (key == "rect") {
        node.rect = Rect(value, at);
      } else if (key == "components" || key == "children") {
        if (nested) throw PrefabFormatError(at, "a nested prefab takes no components or children");
        if (!value.is_array()) throw PrefabFormatError(at, "must be a list");
        std::size_t i = 0;
        for (const auto& item : value) {
          const std::string itemAt = at + "[" + std::to_string(i++) + "]";
          if (key == "components") {
            node.components.push_back(Component(item, itemAt));
          } else {
            node.children.push_back(Node(item, itemAt));
          }
        }
      } else {
        Debug::LogWarning("Prefab '" + asset_ + "': " + at + ": unknown key ignored");
      }
    }
    // Name() already refuses an empty text, so this catches a plain node with no "name" key at
    // all. A nested prefab may leave it out.
    if (!nested && node.name.empty()) throw PrefabFormatError(where, "a node needs a \"name\"");
    return node;
  }

 private:
  static std::string NonEmptyString(const json::Json& j, const std::string& where) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) throw PrefabFormatError(where, "must be a non-empty text");
    return j.get<std::string>();
  }

  static std::string Name(const json::Json& j, const std::string& where) {
    std::string name = NonEmptyString(j, where);
    // Both characters are separators in reference paths: an object called "A/B" could not be told
    // from child B of A, nor "A:B" from a component type B on A.
    if (name.find_first_of("/:") != std::string::npos) throw PrefabFormatError(where, "a name holds no '/' or ':'");
    return name;
  }

  // A whole number sets `layer`, anything else has to be a non-empty text and sets `layerName`, so
  // at most one of the two is filled. 3.5 or true therefore fails with the message about a text.
  // The layer name is stored as given, not looked up.
  static void Layer(const json::Json& j, const std::string& where, PrefabNode& node) {
    if (j.is_number_integer()) {
      // Unsigned and signed 64-bit readings both compared in range before the conversion.
      const bool inRange = j.is_number_unsigned() ? j.get<std::uint64_t>() <= 31u
                                                  : (j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() <= 31);
      if (!inRange) throw PrefabFormatError(where, "a layer number is 0 to 31");
      node.layer = static_cast<int>(j.get<std::int64_t>());
      return;
    }
    node.layerName = NonEmptyString(j, where);
  }

  static float Number(const json::Json& j, const std::string& where) {
    if (!j.is_number()) throw PrefabFormatError(where, "must be a number");
    const double v = j.get<double>();
    // Checked while still a double, since converting a value beyond the float range is undefined:
    // 1e39 is refused here, as the largest float is about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
      throw PrefabFormatError(where, "number out of range");
    return static_cast<float>(v);
  }

  // Checks the length and each element and drops the converted numbers. Rect keeps the JSON
  // itself, and Vector converts again after this has passed.
  static void NumberList(const json::Json& j, std::size_t n, const std::string& where) {
    if (!j.is_array() || j.size() != n) throw PrefabFormatError(where, "must be a list of " + std::to_string(n) + " numbers");
    for (std::size_t i = 0; i < n; ++i) Number(j[i], where + "[" + std::to_string(i) + "]");
  }

  static Vector3 Vector(const json::Json& j, const std::string& where) {
    // Runs first so that a bad element is reported with its index, such as "localScale[2]"; the
    // conversions below then cannot fail.
    NumberList(j, 3, where);
    return {Number(j[0], where), Number(j[1], where), Number(j[2], where)};
  }

  PrefabTransformData Transform(const json::Json& j, const std::string& where) {
    if (!j.is_object()) throw PrefabFormatError(where, "must be an object");
    PrefabTransformData t;
    for (const auto& [key, value] : j.items()) {
      const std::string at = where + "." + key;
      if (key == "localPosition") {
        t.localPosition = Vector(value, at);
      } else if (key == "localEuler") {
        t.localEuler = Vector(value, at);
      } else if (key == "localScale") {
        t.localScale = Vector(value, at);
      } else {
        Debug::LogWarning("Prefab '" + asset_ + "': " + at + ": unknown key ignored");
      }
    }
    return t;
  }

  json::Json Rect(const json::Json& j, const std::string& where) {
    if (!j.is_object()) throw PrefabFormatError(where, "must be an object");
    // Starts as an empty object, not null, because PrefabNode::IsUi tests for null: "rect": {}
    // still makes a UI node. Only known keys are copied over.
    json::Json out = json::Json::object();
    for (const auto& [key, value] : j.items()) {
      const std::string at = where + "." + key;
      if (key == "anchorMin" || key == "anchorMax" || key == "pivot" || key == "anchoredPosition" || key == "sizeDelta") {
        NumberList(value, 2, at);
        out[key] = value;
      } else {
        Debug::LogWarning("Prefab '" + asset_ + "': " + at + ": unknown key ignored");
      }
    }
    return out;
  }

  PrefabComponentData Component(const json::Json& j, const std::string& where) {
    if (!j.is_object()) throw PrefabFormatError(where, "a component must be an object");
    PrefabComponentData c;
    // Runs on across nodes and does not restart at each one, so an index names one component
    // within the whole prefab.
    c.index = components_++;
    if (!j.contains("type")) throw PrefabFormatError(where, "a component needs a \"type\"");
    c.type = NonEmptyString(j["type"], where + ".type");
    for (const auto& [key, value] : j.items()) {
      const std::string at = where + "." + key;
      if (key == "type") continue;
      if (key == "fields") {
        if (!value.is_object()) throw PrefabFormatError(at, "must be an object");
        // Each field's value is checked on its own and the fields object itself is not passed to
        // Value, so a field may be called "ref" or "asset" without being taken for a special
        // object. Without "fields", c.fields stays null.
        for (const auto& [field, fieldValue] : value.items()) Value(fieldValue, at + "." + field);
        c.fields = value;
      } else {
        Debug::LogWarning("Prefab '" + asset_ + "': " + at + ": unknown key ignored");
      }
    }
    return c;
  }

  static void Path(const json::Json& j, const std::string& where) {
    if (!j.is_string() || !PrefabPath::Parse(j.get_ref<const std::string&>()))
      throw PrefabFormatError(where, "must be a path text \"A/B[:Type]\"");
  }

  // A field value: plain JSON, or one of the special one-key objects, checked all the way down.
  static void Value(const json::Json& j, const std::string& where) {
    if (j.is_array()) {
      std::size_t i = 0;
      for (const auto& item : j) Value(item, where + "[" + std::to_string(i++) + "]");
      return;
    }
    if (!j.is_object()) return;
    static constexpr const char* special[] = {"ref", "asset", "resource", "listeners"};
    for (const char* key : special) {
      if (!j.contains(key)) continue;
      const std::string at = where + "." + key;
      // A special key has to stand alone: {"ref": "A"} is a reference, while {"ref": "A", "x": 1}
      // is an error and not plain data. This holds at any depth inside a field value.
      if (j.size() != 1) throw PrefabFormatError(where, std::string("an object with \"") + key + "\" takes no other key");
      const json::Json& v = j[key];
      if (std::string_view(key) == "ref") {
        Path(v, at);
      } else if (std::string_view(key) == "listeners") {
        Listeners(v, at);
      } else {
        NonEmptyString(v, at);
      }
      return;
    }
    // A plain object may still hold references further down, so its values are checked too.
    // Numbers, texts, booleans and null were let through above.
    for (const auto& [key, value] : j.items()) Value(value, where + "." + key);
  }

  // Stricter than the nodes: an unknown key is an error here, not a warning. "target" and "method"
  // are required, "argument" and "dynamic" may be left out, and a null argument is refused.
  static void Listeners(const json::Json& j, const std::string& where) {
    if (!j.is_array()) throw PrefabFormatError(where, "must be a list");
    std::size_t i = 0;
    for (const auto& l : j) {
      const std::string at = where + "[" + std::to_string(i++) + "]";
      if (!l.is_object()) throw PrefabFormatError(at, "a listener must be an object");
      if (!l.contains("target")) throw PrefabFormatError(at, "a listener needs a \"target\"");
      if (!l.contains("method")) throw PrefabFormatError(at, "a listener needs a \"method\"");
      for (const auto& [key, value] : l.items()) {
        if (key == "target") {
          Path(value, at + ".target");
        } else if (key == "method") {
          NonEmptyString(value, at + ".method");
        } else if (key == "argument") {
          if (!value.is_string() && !value.is_number() && !value.is_boolean())
            throw PrefabFormatError(at + ".argument", "must be a text, a number or true/false");
          if (value.is_number_integer()) {
            // Unsigned and signed values are compared in their own 64-bit type, so a huge positive
            // number cannot wrap to a negative one and pass. 2147483647 fits and 2147483648 does
            // not.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) throw PrefabFormatError(at + ".argument", "integer out of range");
          } else if (value.is_number_float()) {
            Number(value, at + ".argument");
          }
        } else if (key == "dynamic") {
          if (!value.is_boolean()) throw PrefabFormatError(at + ".dynamic", "must be true or false");
        } else {
          throw PrefabFormatError(at + "." + key, "unknown key of a listener");
        }
      }
    }
  }

  std::string asset_;

 public:
  // While reading, these hold the next index to give out; once the root has been read they are the
  // totals that ReadDocument copies.
  int nodes_ = 0;
  int components_ = 0;
};

}  // namespace

// Only the parse is guarded here, which keeps text that is not JSON apart in the log from JSON
// that is no valid prefab. ReadDocument does its own catching.
std::optional<PrefabDescription> PrefabReader::Read(std::string_view text, std::string_view assetName) {
  json::Json doc;
  try {
    doc = json::Parse(text);
  } catch (const json::Error& e) {
    Debug::LogError("Prefab '" + std::string(assetName) + "' is not readable JSON: " + e.what());
    return std::nullopt;
  }
  return ReadDocument(doc, assetName);
}

std::optional<PrefabDescription> PrefabReader::ReadDocument(const json::Json& doc, std::string_view assetName) {
  try {
    if (!doc.is_object()) throw PrefabFormatError("document", "must be an object");
    // The tests rely on their order, as the value is read only once it is known to be there and
    // whole. A format written as 1.0 is a floating number and is refused.
    if (!doc.contains("format") || !doc["format"].is_number_integer() || doc["format"].get<std::int64_t>() != kFormat)
      throw PrefabFormatError("format", "must be " + std::to_string(kFormat));
    if (!doc.contains("root")) throw PrefabFormatError("document", "has no \"root\"");
    Reader reader(assetName);
    PrefabDescription out;
    out.name = std::string(assetName);
    out.format = kFormat;
    out.root = reader.Node(doc["root"], "root");
    out.nodeCount = reader.nodes_;
    out.componentCount = reader.components_;
    // Reached only after the tree has been read, so a malformed document logs its error without
    // these warnings.
    for (const auto& [key, value] : doc.items())
      if (key != "format" && key != "root")
        Debug::LogWarning("Prefab '" + std::string(assetName) + "': " + key + ": unknown key ignored");
    return out;
  } catch (const PrefabFormatError& e) {
    Debug::LogError("Prefab '" + std::string(assetName) + "' is malformed: " + e.what());
  } catch (const std::exception& e) {  // a JSON type error that slipped past the checks
    Debug::LogError("Prefab '" + std::string(assetName) + "' is malformed: " + e.what());
  }
  return std::nullopt;
}

}  // namespace engine
