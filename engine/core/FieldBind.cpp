/*
 * Reads JSON values into C++ fields, reporting mismatches through the FieldBinder and returning
 * false. BindRegisteredFields walks an object's members, FindFieldSlot looks each name up in the
 * type and its bases, and BindFieldSlot steps to the right base and calls the field's own bind
 * function. BindStruct enters the same walk again for nested structs. Scope objects add the
 * current field or index to the binder's path, so they must live while that part is bound. Scalars
 * are written only on success, but structs, float arrays and listener lists can be left partly
 * filled.
 */
#include "engine/core/FieldBind.h"

#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"

namespace engine {

namespace detail {

std::string DescribeValue(const BindJson& value) {
  // The replace handler swaps out invalid UTF-8, on which dump would otherwise throw while an
  // error is being reported.
  std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Keeps messages short: 80 bytes of text become 57 plus the three dots, 60 in all.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// The result is false in every case, so a caller can report and fail in a single return statement.
bool BindFail(FieldBinder& binder, std::string_view expected, const BindJson& value) {
  binder.Error("expected " + std::string(expected) + ", got " + DescribeValue(value));
  return false;
}


bool BindDouble(double& out, const BindJson& value, FieldBinder& binder) {
  if (!value.is_number()) return BindFail(binder, "a number", value);
  out = value.get<double>();
  return true;
}

// min is signed and max unsigned, so one function covers the ranges of signed and unsigned fields.
// The result travels as int64, so anything above the int64 maximum is refused even when max is
// larger.
bool BindInteger(std::int64_t& out, std::int64_t min, std::uint64_t max, const BindJson& value, FieldBinder& binder) {
  const auto range = [min, max] {
    std::string r = "an integer from ";
    r += std::to_string(min);
    r += " to ";
    r += std::to_string(max);
    return r;
  };
  // Tested first because is_number_integer is also true for unsigned values. For a range of 0 to
  // 255, 300 fails here, while -1 goes to the signed branch and fails against min.
  if (value.is_number_unsigned()) {
    const std::uint64_t v = value.get<std::uint64_t>();
    if (v > max || v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return BindFail(binder, range(), value);
    out = static_cast<std::int64_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    // The sign is checked before the cast: -1 as uint64 would be a huge number and fail against
    // max.
    if (v < min || (v >= 0 && static_cast<std::uint64_t>(v) > max)) return BindFail(binder, range(), value);
    out = v;
    return true;
  }
  if (value.is_number_float()) {
    // A whole number written with a fraction part ("36.0") is accepted when in range.
    const double d = value.get<double>();
    // 9.2e18 lies just below 2^63, so the cast to int64 stays defined. 36.5 differs from its
    // truncation 36 and is refused, as are infinity and NaN.
    if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(min) && d < 9.2e18 &&
        (d < 0 || static_cast<std::uint64_t>(d) <= max)) {
      out = static_cast<std::int64_t>(d);
      return true;
    }
  }
  return BindFail(binder, range(), value);
}

// Takes a value name or a number. With CameraClearFlags registered, "Depth" and 1 both give 1,
// while 3 is refused because no declared value matches. An unregistered enum takes numbers only,
// checked just against min and max.
bool BindEnum(std::int64_t& out, std::type_index type, std::int64_t min, std::uint64_t max, const BindJson& value,
              FieldBinder& binder) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  const bool registered = info && info->kind == TypeKind::Enum;
  if (value.is_string()) {
    if (registered) {
      for (const auto& v : info->enumValues)
        if (v.name == value.get_ref<const std::string&>()) {
          out = v.value;
          return true;
        }
      return BindFail(binder, "a value name of " + info->name, value);
    }
    return BindFail(binder, "a number (the enum is not registered by name)", value);
  }
  // Read into a local, so out keeps its old value if the number turns out to be undeclared.
  std::int64_t v = 0;
  if (!BindInteger(v, min, max, value, binder)) return false;
  if (registered) {
    bool declared = false;
    for (const auto& e : info->enumValues) declared = declared || e.value == v;
    if (!declared) return BindFail(binder, "a declared value of " + info->name, value);
  }
  out = v;
  return true;
}

// self must point to an object of exactly the given type; the pointer is untyped and nothing here
// can check it. Fields missing from the JSON object keep their values.
bool BindStruct(std::type_index type, void* self, const BindJson& value, FieldBinder& binder) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  if (!info || info->kind != TypeKind::Struct) {
    binder.Error("type " + std::string(type.name()) + " is not a registered struct and cannot be read from data");
    return false;
  }
  if (!value.is_object()) return BindFail(binder, "an object of " + info->name, value);
  return BindRegisteredFields(*info, self, value, binder);
}

bool BindFloats(float* out, std::size_t n, const BindJson& value, FieldBinder& binder, std::string_view expected) {
  // The count must match exactly; a shorter list is refused before any element is written.
  if (!value.is_array() || value.size() != n) return BindFail(binder, expected, value);
  for (std::size_t i = 0; i < n; ++i) {
    const BindJson& item = value[i];
    if (item.is_number_float() || item.is_number_integer()) {
      const double d = item.get<double>();
      // Checked before narrowing, as a double such as 1e39 does not fit a float. NaN fails this
      // comparison too.
      if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
        out[i] = static_cast<float>(d);
        continue;
      }
    }
    FieldBinder::Scope at(binder, i);  // the message names the element
    return FieldBind<float>::Bind(out[i], item, binder);
  }
  return true;
}

bool BindColor(Color& out, const BindJson& value, FieldBinder& binder) {
  static constexpr std::string_view expected = "\"#RRGGBB[AA]\" or a list of 3 or 4 numbers";
  if (value.is_string()) {
    const auto c = Color::FromHtml(value.get_ref<const std::string&>());
    if (!c) return BindFail(binder, expected, value);
    out = *c;
    return true;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return BindFail(binder, expected, value);
  // Alpha starts at 1, so [1, 0.5, 0] gives an opaque color. The local array keeps out unchanged
  // when a later element fails.
  float f[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldBinder::Scope at(binder, i);
    if (!FieldBind<float>::Bind(f[i], value[i], binder)) return false;
  }
  out = Color{f[0], f[1], f[2], f[3]};
  return true;
}

// Null clears the reference. Otherwise the value is an object with a single key that chooses the
// lookup, and its string is handed to the binder with the accepted types. out changes only on
// success or null.
bool BindObject(Object*& out, const BindJson& value, FieldBinder& binder, const FieldBinder::Accepts& accepts,
                std::type_index wanted) {
  if (value.is_null()) {
    out = nullptr;
    return true;
  }
  // Exactly one key: a second one would leave open which lookup is meant, so it is refused.
  if (value.is_object() && value.size() == 1) {
    const auto first = value.begin();
    const std::string& key = first.key();
    const BindJson& v = first.value();
    if (v.is_string()) {
      const std::string& text = v.get_ref<const std::string&>();
      Object* found = nullptr;
      if (key == "ref") {
        found = binder.ResolveRef(text, accepts, wanted);
      } else if (key == "asset") {
        found = binder.ResolveAsset(text, accepts, wanted);
      } else if (key == "resource") {
        found = binder.ResolveResource(text, accepts, wanted);
      } else {
        return BindFail(binder, "{\"ref\": ...}, {\"asset\": ...}, {\"resource\": ...} or null", value);
      }
      if (!found) return false;
      out = found;
      return true;
    }
  }
  return BindFail(binder, "{\"ref\": ...}, {\"asset\": ...}, {\"resource\": ...} or null", value);
}

// Appends to out without clearing it; when an entry fails, the ones before it stay in the list.
bool BindListeners(std::vector<PersistentListener>& out, const BindJson& value, FieldBinder& binder) {
  // The contains test must come before the [] access, because reading a missing key of a const
  // JSON object is undefined. The checks on each entry below follow the same order.
  if (!value.is_object() || value.size() != 1 || !value.contains("listeners") || !value["listeners"].is_array())
    return BindFail(binder, "{\"listeners\": [...]}", value);
  const auto& list = value["listeners"];
  // Any object may be a target here; whether it has the method is looked at further down.
  const FieldBinder::Accepts any = [](Object&) { return true; };
  for (std::size_t i = 0; i < list.size(); ++i) {
    FieldBinder::Scope at(binder, std::string_view("listeners"));
    FieldBinder::Scope item(binder, i);
    const auto& l = list[i];
    if (!l.is_object() || !l.contains("target") || !l["target"].is_string() || !l.contains("method") ||
        !l["method"].is_string() || l["method"].get_ref<const std::string&>().empty())
      return BindFail(binder, "{\"target\": \"path[:Type]\", \"method\": \"Name\"}", l);
    PersistentListener listener;
    Object* target = binder.ResolveRef(l["target"].get_ref<const std::string&>(), any, typeid(Object));
    if (!target) return false;
    listener.target = Ref<Object>(target);
    listener.method = l["method"].get<std::string>();
    if (l.contains("argument")) {
      // The JSON type picks the argument's type: "a" stays a string, true becomes the int 1, 3 an
      // int and 3.0 a float.
      const auto& a = l["argument"];
      if (a.is_string()) {
        listener.argument = InvokeArg(a.get<std::string>());
      } else if (a.is_boolean()) {
        listener.argument = InvokeArg(a.get<bool>() ? 1 : 0);
      } else if (a.is_number_integer()) {
        int n = 0;
        FieldBinder::Scope arg(binder, std::string_view("argument"));
        // Goes through the int binder so that a number too large for int is reported instead of
        // cut off.
        if (!FieldBind<int>::Bind(n, a, binder)) return false;
        listener.argument = InvokeArg(n);
      } else {
        float f = 0;
        FieldBinder::Scope arg(binder, std::string_view("argument"));
        if (!FieldBind<float>::Bind(f, a, binder)) return false;
        listener.argument = InvokeArg(f);
      }
    }
    if (l.contains("dynamic")) {
      if (!l["dynamic"].is_boolean()) return BindFail(binder, "true or false for \"dynamic\"", l["dynamic"]);
      listener.dynamic = l["dynamic"].get<bool>();
    }
    // An unregistered method name gives only a warning; the listener is still added.
    if (!TypeRegistry::Instance().HasMethod(*target, listener.method))
      binder.Warning(std::string("'") + target->Name() + "' has no registered method '" + listener.method + "'");
    out.push_back(std::move(listener));
  }
  return true;
}

}  // namespace detail

// Searches from the type itself towards its bases, so a derived field hides a base field of the
// same name. depth counts the steps up: 0 for "volume" on AudioSource, 1 for a field registered on
// its base Behaviour. The slot points into the registry's field list and is usable only while that
// stands.
FieldSlot FindFieldSlot(const TypeInfo& info, std::string_view name) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  int depth = 0;
  // The cap of 64 ends the search even if the base links form a loop.
  for (const TypeInfo* t = &info; t && depth < 64; ++depth) {
    for (const FieldInfo& f : t->fields)
      if (f.name == name) return {&f, depth};
    if (!t->toBase) break;
    t = registry.BaseOf(*t);
  }
  // A null field marks the name as unknown, which BindFieldSlot turns into a warning.
  return {};
}

// slot must come from FindFieldSlot on the same info, since its depth is counted from that type.
bool BindFieldSlot(const TypeInfo& info, const FieldSlot& slot, void* self, std::string_view name,
                   const detail::BindJson& value, FieldBinder& binder) {
  FieldBinder::Scope at(binder, name);
  if (!slot.field) {
    binder.Warning("unknown field of " + info.name);
    // An unknown name counts as success, so extra data does not make the whole object fail.
    return true;
  }
  if (!slot.field->bind) {
    binder.Error("this field cannot be read from data");
    return false;
  }
  const TypeRegistry& registry = TypeRegistry::Instance();
  const TypeInfo* t = &info;
  for (int i = 0; i < slot.depth && t; ++i) {
    // A base part may sit at another address than the whole object, so the pointer is converted at
    // each step; the field's bind function expects the class that declared it.
    self = t->toBase(self);
    t = registry.BaseOf(*t);
  }
  return slot.field->bind(self, value, binder);
}

bool BindRegisteredFields(const TypeInfo& info, void* self, const detail::BindJson& object, FieldBinder& binder) {
  if (!object.is_object()) return detail::BindFail(binder, "an object of fields", object);
  bool ok = true;
  // The bind call stands left of && so that it runs even after a failure; the other way round, the
  // first error would skip the remaining fields and hide their messages.
  for (const auto& [name, value] : object.items())
    ok = BindFieldSlot(info, FindFieldSlot(info, name), self, name, value, binder) && ok;
  return ok;
}

}  // namespace engine
