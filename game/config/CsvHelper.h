#pragma once
// Reads CSV table texts into row objects: note lines, a header line binding columns to row fields
// by name, quoted cells, backslash escapes, arrays and typed conversion.
//
// A row class declares its columns once:
//   static void DescribeColumns(CsvHandle::Refect<ConfUnitBasic>& r) {
//     r.Add("ID", &ConfUnitBasic::ID); r.Add("Name", &ConfUnitBasic::Name); }
// Enumerations convert by name through a specialisation of CsvHandle::CsvEnumNames<E>.

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/config/BaseTypeConvert.h"
#include "game/config/CsvError.h"
#include "game/config/ICustomConvert.h"

namespace CsvHandle {

// Specialise with `static EnumInfo Info();` for every enumeration used in a table.
template <class E>
struct CsvEnumNames;

template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

class CsvHelper {
 public:
  static char noteChar;

  template <class T>
  static std::vector<T> ReadContent(std::string_view content, char note = '#');
  template <class T>
  static std::vector<T> ReadFile(const std::filesystem::path& fullName, char note = '#');
  template <class T>
  static void RefectType();

  static const std::vector<std::string>& LastFileTitleNote() { return m_lastFileTitleNote; }
  static void ResetLastFileTitleNote() { m_lastFileTitleNote.clear(); }

  // Pieces of the reader, exposed for the row binder and for tests.
  static std::vector<std::string_view> SplitLines(std::string_view content);
  static std::vector<std::string> SplitCells(std::string_view line);
  static std::string DelESC(std::string_view str, char esc);
  static std::vector<std::string> SpiltArray(std::string_view cell);  // [sic] "Spilt"
  static std::string_view Trim(std::string_view s);
  static bool IsNoteLine(std::string_view line, char note);

  // The converter serving `type` (EnumType for enumerations), or none.
  static const ICustomConvert* FindConvert(std::type_index type);
  // Adds a converter by its attribute: a type without one takes it; a type that has one is
  // replaced only when the new attribute's CanReplace is false.
  static void RegisterConvert(std::shared_ptr<ICustomConvert> convert, const CustomConvertAttribute& attribute);

 private:
  static std::vector<std::string> m_lastFileTitleNote;
  static std::vector<std::string_view> Header(std::string_view content, char note, std::vector<std::string_view>& lines,
                                              std::size_t& next);
};

// Column map of one row type, built once. [sic] "Refect", as callers spell it.
template <class T>
class Refect {
 public:
  using Setter = std::function<void(T&, std::string_view)>;
  // The field's value for writers: enumerations as their integer value (long long), other
  // fields as they are.
  using Getter = std::function<std::any(const T&)>;
  struct Property {
    std::string name;
    Setter set;
    Getter get;
  };

  template <class M>
  Refect& Add(std::string name, M T::*member);

  const Property* Find(std::string_view name) const {
    for (const auto& p : properties_)
      if (p.name == name) return &p;
    return nullptr;
  }
  const std::vector<Property>& Properties() const { return properties_; }

  static const Refect& Get() {
    static const Refect instance = [] {
      Refect r;
      T::DescribeColumns(r);
      return r;
    }();
    return instance;
  }

 private:
  template <class M>
  static void Store(M& field, std::optional<std::any>&& value);
  // Converts and stores one cell text (escapes removed, trimmed); the base converter is called
  // directly, other converters through their interface.
  template <class M>
  static void Convert(M& field, const ICustomConvert* convert, bool direct, std::string_view text) {
    if (direct) {
      if constexpr (std::is_enum_v<M>) {
        auto v = BaseTypeConvert::ParseEnum(text, *EnumInfoOf<M>());
        field = v ? static_cast<M>(*v) : M{};
      } else if constexpr (BaseTypeConvert::Serves<M>()) {
        auto v = BaseTypeConvert::ParseAs<M>(text);
        field = v ? std::move(*v) : M{};
      }
      return;
    }
    Store(field, convert->Parse(typeid(M), text, EnumInfoOf<M>()));
  }
  template <class M>
  static bool IsDirect(const ICustomConvert* convert) {
    return (std::is_enum_v<M> || BaseTypeConvert::Serves<M>()) && dynamic_cast<const BaseTypeConvert*>(convert);
  }
  // Runs `use` on the cell with backslash escapes removed (without a copy when it has none).
  template <class F>
  static void Unescaped(std::string_view cell, F&& use) {
    if (cell.find('\\') == std::string_view::npos) {
      use(CsvHelper::Trim(cell));
    } else {
      const std::string text = CsvHelper::DelESC(cell, '\\');
      use(CsvHelper::Trim(text));
    }
  }
  template <class M>
  static const EnumInfo* EnumInfoOf();
  template <class M>
  static Getter ValueOf(M T::*member) {
    return [member](const T& row) -> std::any {
      if constexpr (std::is_enum_v<M>)
        return static_cast<long long>(row.*member);
      else
        return row.*member;
    };
  }

  std::vector<Property> properties_;
};

template <class T>
template <class M>
const EnumInfo* Refect<T>::EnumInfoOf() {
  if constexpr (std::is_enum_v<M>) {
    static const EnumInfo info = CsvEnumNames<M>::Info();
    return &info;
  } else {
    return nullptr;
  }
}

template <class T>
template <class M>
void Refect<T>::Store(M& field, std::optional<std::any>&& value) {
  if (!value) {
    field = M{};
    return;
  }
  if constexpr (std::is_enum_v<M>) {
    if (const auto* v = std::any_cast<long long>(&*value))
      field = static_cast<M>(*v);
    else
      field = M{};
  } else {
    if (auto* v = std::any_cast<M>(&*value))
      field = std::move(*v);
    else
      field = M{};  // a value of another type: no value
  }
}

template <class T>
template <class M>
Refect<T>& Refect<T>::Add(std::string name, M T::*member) {
  if constexpr (IsVector<M>::value) {
    using E = typename M::value_type;
    const ICustomConvert* convert = CsvHelper::FindConvert(std::is_enum_v<E> ? typeid(EnumType) : typeid(E));
    const bool direct = IsDirect<E>(convert);
    properties_.push_back({std::move(name), [member, convert, direct](T& row, std::string_view cell) {
                             M values;
                             for (const auto& element : CsvHelper::SpiltArray(cell)) {
                               E e{};
                               if (convert) {
                                 try {
                                   Unescaped(element,
                                             [&](std::string_view text) { Convert(e, convert, direct, text); });
                                 } catch (...) {
                                   e = E{};
                                 }
                               }
                               values.push_back(e);
                             }
                             row.*member = std::move(values);
                           },
                           ValueOf(member)});
  } else {
    const ICustomConvert* convert = CsvHelper::FindConvert(std::is_enum_v<M> ? typeid(EnumType) : typeid(M));
    const bool direct = IsDirect<M>(convert);
    properties_.push_back({std::move(name), [member, convert, direct](T& row, std::string_view cell) {
                             if (!convert) return;  // left as constructed
                             Unescaped(cell,
                                       [&](std::string_view text) { Convert(row.*member, convert, direct, text); });
                           },
                           ValueOf(member)});
  }
  return *this;
}

template <class T>
void CsvHelper::RefectType() {
  (void)Refect<T>::Get();
}

template <class T>
std::vector<T> CsvHelper::ReadContent(std::string_view content, char note) {
  noteChar = note;
  const Refect<T>& refect = Refect<T>::Get();
  std::vector<std::string_view> lines;
  std::size_t next = 0;
  const std::vector<std::string_view> header = Header(content, note, lines, next);

  std::vector<const typename Refect<T>::Property*> bound;
  bound.reserve(header.size());
  for (auto name : header) bound.push_back(refect.Find(name));

  std::vector<T> rows;
  rows.reserve(lines.size() - next);
  for (std::size_t i = next; i < lines.size(); ++i) {
    if (IsNoteLine(lines[i], note)) continue;
    std::vector<std::string> cells;
    try {
      cells = SplitCells(lines[i]);
    } catch (const CsvError& e) {
      throw CsvError("data line " + std::to_string(i + 1) + ": " + e.what());
    }
    if (cells.size() < header.size())
      throw CsvError("data line " + std::to_string(i + 1) + " has " + std::to_string(cells.size()) +
                     " cells, the header names " + std::to_string(header.size()));
    T row{};
    for (std::size_t c = 0; c < header.size(); ++c) {
      if (!bound[c]) continue;
      try {
        bound[c]->set(row, cells[c]);
      } catch (const CsvError& e) {
        throw CsvError("data line " + std::to_string(i + 1) + ", column " + std::string(header[c]) + ": " + e.what());
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ReadWholeFile(const std::filesystem::path& path);

template <class T>
std::vector<T> CsvHelper::ReadFile(const std::filesystem::path& fullName, char note) {
  return ReadContent<T>(ReadWholeFile(fullName), note);
}

}  // namespace CsvHandle
