// Each class's file fields, declared once: a table of (key, member) that writing and reading
// both walk. A key missing from a file leaves the member at the default the object is built
// with; a key of the wrong type is refused by the filer. Lists of records and values that need
// checks stay a short custom step beside the table.
#pragma once
#include "dbfiler.h"
#include "gept3dar.h"
#include "gescl3d.h"
#include "gevec3d.h"
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <type_traits>
#include <vector>

class AcValue;

namespace standin {

// How each member type is filed. Integers and enums go as 64-bit integers; vectors and scale
// factors as points.
inline void writeValue(AcDbDwgFiler* f, const char* k, const CString& v) {
  f->writeString(k, v);
}
inline void readValue(AcDbDwgFiler* f, const char* k, CString& v) {
  f->readString(k, v);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, double v) {
  f->writeDouble(k, v);
}
inline void readValue(AcDbDwgFiler* f, const char* k, double& v) {
  f->readDouble(k, v);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, bool v) {
  f->writeBool(k, v);
}
inline void readValue(AcDbDwgFiler* f, const char* k, bool& v) {
  f->readBool(k, v);
}
template <typename T>
constexpr bool kFiledAsInteger = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;
template <typename T, std::enable_if_t<kFiledAsInteger<T>, int> = 0>
void writeValue(AcDbDwgFiler* f, const char* k, T v) {
  f->writeInt64(k, static_cast<int64_t>(v));
}
// The values a filed enum may take, [first, last]; each filed enum declares its own beside the
// class that files it.
template <typename E>
struct FiledEnumRange;
// The range of a filed integer or enum; a value outside it is refused, never cast.
template <typename T>
constexpr std::pair<int64_t, int64_t> filedRange() {
  if constexpr (std::is_enum_v<T>)
    return {FiledEnumRange<T>::first, FiledEnumRange<T>::last};
  else
    return {static_cast<int64_t>(std::numeric_limits<T>::min()),
            std::numeric_limits<T>::max() > std::numeric_limits<int64_t>::max()
                ? std::numeric_limits<int64_t>::max()
                : static_cast<int64_t>(std::numeric_limits<T>::max())};
}
template <typename T, std::enable_if_t<kFiledAsInteger<T>, int> = 0>
void readValue(AcDbDwgFiler* f, const char* k, T& v) {
  int64_t n = static_cast<int64_t>(v);
  if (!f->readInt64(k, n)) return;
  constexpr auto range = filedRange<T>();
  if (n < range.first || n > range.second)
    throw std::runtime_error(std::string("bad ") + k + " " + std::to_string(n));
  v = static_cast<T>(n);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, const AcGePoint3d& v) {
  f->writePoint3d(k, v);
}
inline void readValue(AcDbDwgFiler* f, const char* k, AcGePoint3d& v) {
  f->readPoint3d(k, v);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, const AcGeVector3d& v) {
  f->writePoint3d(k, AcGePoint3d(v.x, v.y, v.z));
}
inline void readValue(AcDbDwgFiler* f, const char* k, AcGeVector3d& v) {
  AcGePoint3d p(v.x, v.y, v.z);
  if (f->readPoint3d(k, p)) v.set(p.x, p.y, p.z);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, const AcGeScale3d& v) {
  f->writePoint3d(k, AcGePoint3d(v.sx, v.sy, v.sz));
}
inline void readValue(AcDbDwgFiler* f, const char* k, AcGeScale3d& v) {
  AcGePoint3d p(v.sx, v.sy, v.sz);
  if (f->readPoint3d(k, p)) v.set(p.x, p.y, p.z);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, const AcDbObjectId& v) {
  f->writeHardId(k, v);
}
inline void readValue(AcDbDwgFiler* f, const char* k, AcDbObjectId& v) {
  f->readHardId(k, v);
}
inline void writeValue(AcDbDwgFiler* f, const char* k, const AcDbObjectIdArray& v) {
  f->writeIdList(k, v);
}
inline void readValue(AcDbDwgFiler* f, const char* k, AcDbObjectIdArray& v) {
  f->readIdList(k, v);
}
// A list of points goes as a list of records, each holding one "point".
inline void writeValue(AcDbDwgFiler* f, const char* k, const AcGePoint3dArray& points) {
  f->beginList(k, points.length());
  for (int i = 0; i < points.length(); ++i) {
    f->beginItem(i);
    f->writePoint3d("point", points.at(i));
    f->endItem();
  }
  f->endList();
}
inline void readValue(AcDbDwgFiler* f, const char* k, AcGePoint3dArray& points) {
  int n = f->beginList(k, 0);
  points.setLogicalLength(n);
  for (int i = 0; i < n; ++i) {
    f->beginItem(i);
    f->readPoint3d("point", points.at(i));
    f->endItem();
  }
  f->endList();
}
// A field's value: its type under "<key>Type", its data under the key; a missing type resets it.
void writeValue(AcDbDwgFiler* f, const char* k, const AcValue& v);
void readValue(AcDbDwgFiler* f, const char* k, AcValue& v);

// One file field of a record of type C.
template <class C>
struct FileField {
  const char* key;
  void (*write)(AcDbDwgFiler* filer, const char* key, const C& record);
  void (*read)(AcDbDwgFiler* filer, const char* key, C& record);
};

template <class C, class T>
C classOfMember(T C::*);

// The field under key is the data member Member, filed as its type is.
template <auto Member>
constexpr FileField<decltype(classOfMember(Member))> field(const char* key) {
  using C = decltype(classOfMember(Member));
  return {key, [](AcDbDwgFiler* f, const char* k, const C& o) { writeValue(f, k, o.*Member); },
          [](AcDbDwgFiler* f, const char* k, C& o) { readValue(f, k, o.*Member); }};
}

template <class C, size_t N>
void writeFields(AcDbDwgFiler* f, const FileField<C> (&table)[N], const C& record) {
  for (const FileField<C>& field : table) field.write(f, field.key, record);
}
template <class C, size_t N>
void readFields(AcDbDwgFiler* f, const FileField<C> (&table)[N], C& record) {
  for (const FileField<C>& field : table) field.read(f, field.key, record);
}

// A list of records under key, each filed by the item table; reading replaces the list, and an
// item's missing key takes the item's default.
template <class Item, size_t N>
void writeList(AcDbDwgFiler* f, const char* key, const FileField<Item> (&table)[N],
               const std::vector<Item>& items) {
  f->beginList(key, static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    f->beginItem(static_cast<int>(i));
    writeFields(f, table, items[i]);
    f->endItem();
  }
  f->endList();
}
template <class Item, size_t N>
void readList(AcDbDwgFiler* f, const char* key, const FileField<Item> (&table)[N], std::vector<Item>& items) {
  int n = f->beginList(key, 0);
  items.assign(static_cast<size_t>(n), Item());
  for (int i = 0; i < n; ++i) {
    f->beginItem(i);
    readFields(f, table, items[static_cast<size_t>(i)]);
    f->endItem();
  }
  f->endList();
}

}  // namespace standin
