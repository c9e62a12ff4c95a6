#pragma once
// Reads CSV table texts into row objects: note lines, a header line binding columns to row fields
// by name, quoted cells, backslash escapes, arrays and typed conversion.
//
// A row class declares its columns once:
//   static void DescribeColumns(CsvHandle::Refect<ConfUnitBasic>& r) {
//     r.Add("ID", &ConfUnitBasic::ID); r.Add("Name", &ConfUnitBasic::Name); }
// Enumerations convert by name through a specialisation of CsvHandle::CsvEnumNames<E>.

#include <algorithm>
#include <any>
#include <cstring>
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
  // DelESC appending to `out`.
  static void AppendDelESC(std::string& out, std::string_view str, char esc);
  static std::vector<std::string> SpiltArray(std::string_view cell);  // [sic] "Spilt"
  // Runs `use` on each element SpiltArray gives, without building the list; `joined` holds
  // an element whose commas were escaped.
  template <class F>
  static void EachArrayElement(std::string_view cell, std::string& joined, F&& use);
  static std::string_view Trim(std::string_view s) {
    // ' ' and '\t' '\n' '\v' '\f' '\r', which are 9 to 13
    auto blank = [](char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
  }
  static bool IsNoteLine(std::string_view line, char note);

  // The converter serving `type` (EnumType for enumerations), or none.
  static const ICustomConvert* FindConvert(std::type_index type);
  // Adds a converter by its attribute: a type without one takes it; a type that has one is
  // replaced only when the new attribute's CanReplace is false.
  static void RegisterConvert(std::shared_ptr<ICustomConvert> convert, const CustomConvertAttribute& attribute);

 private:
  static std::vector<std::string> m_lastFileTitleNote;
  // Non-empty lines of a text, one at a time; `number` counts them from 1 as SplitLines does.
  struct LineCursor {
    std::string_view rest;
    std::size_t number = 0;
    bool Next(std::string_view& line);
  };
  // Reads the notes (into m_lastFileTitleNote) and the header line; gives the column names.
  static std::vector<std::string_view> Header(LineCursor& lines, char note);
};

// The cells of one line as SplitCells splits them, kept from line to line: views into the line,
// or into the buffer's own text for quoted cells whose doubled quotes were taken out.
class CsvCellBuffer {
 public:
  CsvCellBuffer() = default;
  CsvCellBuffer(const CsvCellBuffer&) = delete;  // the views would point into the other buffer
  CsvCellBuffer& operator=(const CsvCellBuffer&) = delete;

  // Splits `line`, dropping the cells of the previous one; the line must outlive the views.
  // A trailing escape quote inside a quoted cell raises CsvError.
  void Split(std::string_view line);
  std::size_t size() const { return cells_.size(); }
  std::string_view operator[](std::size_t i) const { return cells_[i]; }
  std::vector<std::string_view>::const_iterator begin() const { return cells_.begin(); }
  std::vector<std::string_view>::const_iterator end() const { return cells_.end(); }

 private:
  void AddQuoted(std::string_view quoted);
  std::vector<std::string_view> cells_;
  std::string text_;
};

// Column map of one row type, built once. [sic] "Refect", as callers spell it.
template <class T>
class Refect {
 public:
  using Setter = std::function<void(T&, std::string_view)>;
  // The field's value for writers: enumerations as their integer value (long long), other
  // fields as they are.
  using Getter = std::function<std::any(const T&)>;
  // Stores one cell into its field: a plain record of the field, its converter and a function
  // typed for the field. `scratch` takes a cell's text while backslash escapes are removed.
  class Binding {
   public:
    void operator()(T& row, std::string_view cell, std::string& scratch) const { store_(*this, row, cell, scratch); }

   private:
    friend class Refect;
    using Store = void (*)(const Binding&, T&, std::string_view, std::string&);
    template <class M>
    M T::*Member() const {
      M T::*m = nullptr;
      std::memcpy(&m, member_, sizeof m);
      return m;
    }
    Store store_ = nullptr;
    const ICustomConvert* convert_ = nullptr;
    bool direct_ = false;
    unsigned char member_[sizeof(int T::*)] = {};
  };
  struct Property {
    std::string name;
    Setter set;
    Getter get;
    Binding bind;  // what `set` calls; the reader calls it directly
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
      } else if constexpr (std::is_same_v<M, std::string>) {
        field.assign(text);  // an empty text is the empty string either way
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
  static void Unescaped(std::string_view cell, std::string& scratch, F&& use) {
    if (std::find(cell.begin(), cell.end(), '\\') == cell.end()) {  // cells are short: no memchr call
      use(CsvHelper::Trim(cell));
    } else {
      scratch.clear();
      CsvHelper::AppendDelESC(scratch, cell, '\\');
      use(CsvHelper::Trim(scratch));
    }
  }
  template <class M>
  static void StoreField(const Binding& b, T& row, std::string_view cell, std::string& scratch);
  template <class M>
  static void StoreArray(const Binding& b, T& row, std::string_view cell, std::string& scratch);
  template <class M>
  static Binding BindingOf(M T::*member);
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
void Refect<T>::StoreField(const Binding& b, T& row, std::string_view cell, std::string& scratch) {
  if (!b.convert_) return;  // left as constructed
  M& field = row.*b.template Member<M>();
  Unescaped(cell, scratch, [&](std::string_view text) { Convert(field, b.convert_, b.direct_, text); });
}

template <class T>
template <class M>
void Refect<T>::StoreArray(const Binding& b, T& row, std::string_view cell, std::string& scratch) {
  using E = typename M::value_type;
  M values;
  values.reserve(static_cast<std::size_t>(std::count(cell.begin(), cell.end(), ',')) + 1);
  std::string joined;
  CsvHelper::EachArrayElement(cell, joined, [&](std::string_view element) {
    E e{};
    if (b.convert_) {
      try {
        Unescaped(element, scratch, [&](std::string_view text) { Convert(e, b.convert_, b.direct_, text); });
      } catch (...) {
        e = E{};
      }
    }
    values.push_back(std::move(e));
  });
  row.*b.template Member<M>() = std::move(values);
}

template <class T>
template <class M>
typename Refect<T>::Binding Refect<T>::BindingOf(M T::*member) {
  static_assert(sizeof member == sizeof(Binding::member_), "member pointers of one size");
  Binding b;
  std::memcpy(b.member_, &member, sizeof member);
  if constexpr (IsVector<M>::value) {
    using E = typename M::value_type;
    b.convert_ = CsvHelper::FindConvert(std::is_enum_v<E> ? typeid(EnumType) : typeid(E));
    b.direct_ = IsDirect<E>(b.convert_);
    b.store_ = &StoreArray<M>;
  } else {
    b.convert_ = CsvHelper::FindConvert(std::is_enum_v<M> ? typeid(EnumType) : typeid(M));
    b.direct_ = IsDirect<M>(b.convert_);
    b.store_ = &StoreField<M>;
  }
  return b;
}

template <class T>
template <class M>
Refect<T>& Refect<T>::Add(std::string name, M T::*member) {
  Binding bind = BindingOf(member);
  Setter set = [bind](T& row, std::string_view cell) {
    std::string scratch;
    bind(row, cell, scratch);
  };
  properties_.push_back({std::move(name), std::move(set), ValueOf(member), bind});
  return *this;
}

template <class T>
void CsvHelper::RefectType() {
  (void)Refect<T>::Get();
}

template <class F>
void CsvHelper::EachArrayElement(std::string_view cell, std::string& joined, F&& use) {
  if (cell.empty()) return;
  bool queued = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cell.size(); ++i) {
    if (i != cell.size() && cell[i] != ',') continue;
    std::string_view piece = cell.substr(start, i - start);
    start = i + 1;
    if (static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\\')) % 2 == 1) {
      piece.remove_suffix(1);
      if (queued)
        joined.push_back(',');
      else
        joined.clear();
      joined.append(piece);
      queued = true;
    } else if (!queued) {
      use(piece);
    } else {
      joined.push_back(',');
      joined.append(piece);
      use(std::string_view(joined));
      queued = false;
    }
  }
  // pieces still queued are dropped
}

template <class T>
std::vector<T> CsvHelper::ReadContent(std::string_view content, char note) {
  noteChar = note;
  const Refect<T>& refect = Refect<T>::Get();
  LineCursor lines{content};
  const std::vector<std::string_view> header = Header(lines, note);

  std::vector<const typename Refect<T>::Binding*> bound;
  bound.reserve(header.size());
  for (auto name : header) {
    const auto* p = refect.Find(name);
    bound.push_back(p ? &p->bind : nullptr);
  }

  std::vector<T> rows;
  rows.reserve(static_cast<std::size_t>(std::count(lines.rest.begin(), lines.rest.end(), '\n')) + 1);
  CsvCellBuffer cells;
  std::string scratch;
  std::string_view line;
  while (lines.Next(line)) {
    if (IsNoteLine(line, note)) continue;
    const std::size_t number = lines.number;
    try {
      cells.Split(line);
    } catch (const CsvError& e) {
      throw CsvError("data line " + std::to_string(number) + ": " + e.what());
    }
    if (cells.size() < header.size())
      throw CsvError("data line " + std::to_string(number) + " has " + std::to_string(cells.size()) +
                     " cells, the header names " + std::to_string(header.size()));
    T& row = rows.emplace_back();
    for (std::size_t c = 0; c < header.size(); ++c) {
      if (!bound[c]) continue;
      try {
        (*bound[c])(row, cells[c], scratch);
      } catch (const CsvError& e) {
        throw CsvError("data line " + std::to_string(number) + ", column " + std::string(header[c]) + ": " + e.what());
      }
    }
  }
  return rows;
}

std::string ReadWholeFile(const std::filesystem::path& path);

template <class T>
std::vector<T> CsvHelper::ReadFile(const std::filesystem::path& fullName, char note) {
  return ReadContent<T>(ReadWholeFile(fullName), note);
}

}  // namespace CsvHandle
