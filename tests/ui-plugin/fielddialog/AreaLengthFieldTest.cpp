// The area and length pages' pure parts: the codes they build, the handles they read back from
// a field (build-load-build on the host's own field), the selection filter of a pick, and which
// objects a pick or the filter keeps, by allowed layer and by the object types in the registry.
#include "tchar_test.h"
#include "AreaLengthField.h"
#include "AdditionalFormat.h"
#include "ArxUtils.h"
#include "ObjectFilter.h"
#include "HostDrawingFixture.h"
#include "Registry.h"
#include "RegistrySettings.h"
#include "registry_fixture.h"
#include "dbarc.h"
#include "dbcircle.h"
#include "dbfield.h"
#include "AcValue.h"
#include "dbline.h"
#include "dbpl.h"
#include "resource.h"
#include "acedads.h"
#include "adscodes.h"
#include <algorithm>
#include "standin_dbtext.h"

namespace {
std::vector<std::string> texts(const CStringArray& list) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(U(list[i]));
  return out;
}

// Pins each constant that sets the area page apart from the length page. The two type masks are
// compared only as whole values here. The loop below checks them against the boxes.
TEST(AreaLengthKinds, TheTwoPagesDifferWhereTheyShould) {
  EXPECT_EQ(U(kAreaField.evaluatorId), "AcArea");
  EXPECT_EQ(U(kLengthField.evaluatorId), "AcLength");
  EXPECT_EQ(U(kAreaField.dataKey), "AcArea Data");
  EXPECT_EQ(U(kLengthField.dataKey), "AcLength Data");
  EXPECT_EQ(kAreaField.templateId, static_cast<UINT>(IDD_AREA_OPTIONS));
  EXPECT_EQ(kLengthField.templateId, static_cast<UINT>(IDD_LENGTH_OPTIONS));
  EXPECT_EQ(kAreaField.typeMask, 0x12u);
  EXPECT_EQ(kLengthField.typeMask, 0x33u);
  EXPECT_EQ(U(kAreaField.registryKey), "Tallyver\\AreaField");
  EXPECT_EQ(U(kLengthField.registryKey), "Tallyver\\LengthField");
  // Only the area page has reformatAfterCancel set. The other flags and keys are all distinct per
  // page.
  EXPECT_TRUE(kAreaField.reformatAfterCancel);
  EXPECT_FALSE(kLengthField.reformatAfterCancel);
  // Every type a page accepts has its box shown by the page's mask.
  for (const CAreaLengthKind* kind : {&kAreaField, &kLengthField})
    for (int i = 0; i < kind->typeCount; ++i) {
      // shown stays false when no box in kObjectTypeBoxes has the type's valueName. So a type with
      // no box fails just like a type whose box bit is hidden by the mask.
      bool shown = false;
      for (const CObjectTypeBox& box : kObjectTypeBoxes)
        if (CString(box.valueName) == kind->types[i].valueName)
          shown = isObjectTypeShown(kind->typeMask, box.bit);
      // The failure message names the page's evaluator and the offending type, so one loop can
      // cover both pages.
      EXPECT_TRUE(shown) << U(kind->evaluatorId) << " " << U(kind->types[i].valueName);
    }
}

// Each row holds one expected code per host release, and TALLYVER_R16 decides at build time which
// column the test reads.
struct CodeRow {
  const char* name;
  const CAreaLengthKind* kind;
  std::vector<const char*> handles;
  const char* format;
  const char* code;    // hosts after release 16
  const char* code16;  // release 16: handles without angle brackets
};
// Googletest calls this to print a parameter. Printing only the name makes failures and test names
// show the row label instead of raw bytes.
void PrintTo(const CodeRow& r, std::ostream* os) {
  *os << r.name;
}

class AreaLengthCode : public ::testing::TestWithParam<CodeRow> {};

// In the TwoHandles row, handles 1F and 2A0 are joined by ';' inside the Object argument, giving
// %<\AcArea Object(<1F;2A0>)>% (no angle brackets on release 16). A non-empty format adds \f
// "format" after the argument, and an empty one adds nothing.
TEST_P(AreaLengthCode, JoinsHandlesAndAddsTheFormat) {
  const CodeRow& r = GetParam();
  CStringArray list;
  for (const char* h : r.handles) list.Add(T(h));
#ifdef TALLYVER_R16
  const char* expected = r.code16;
#else
  const char* expected = r.code;
#endif
  // T widens the narrow row text into the page's character type, and U narrows the built code back
  // so it compares against a plain char string.
  EXPECT_EQ(U(buildAreaLengthCode(*r.kind, list, T(r.format))), expected);
}

// clang-format off
const CodeRow kCodeRows[] = {
  {"TwoHandles",   &kAreaField,   {"1F", "2A0"}, "",
   "%<\\AcArea Object(<1F;2A0>)>%", "%<\\AcArea Object(1F;2A0)>%"},
  {"Empty",        &kAreaField,   {}, "",
   "%<\\AcArea Object(<>)>%", "%<\\AcArea Object()>%"},
  {"EmptyLength",  &kLengthField, {}, "",
   "%<\\AcLength Object(<>)>%", "%<\\AcLength Object()>%"},
  {"WithFormat",   &kLengthField, {"2B"}, "%lu2%pr3",
   "%<\\AcLength Object(<2B>) \\f \"%lu2%pr3\">%", "%<\\AcLength Object(2B) \\f \"%lu2%pr3\">%"},
  {"SquareFeet",   &kAreaField,   {"2B", "2C", "2D"}, "%lu2%ct4%qf1 SQ. FT.%pr2%ps[,m2]",
   "%<\\AcArea Object(<2B;2C;2D>) \\f \"%lu2%ct4%qf1 SQ. FT.%pr2%ps[,m2]\">%",
   "%<\\AcArea Object(2B;2C;2D) \\f \"%lu2%ct4%qf1 SQ. FT.%pr2%ps[,m2]\">%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rows, AreaLengthCode, ::testing::ValuesIn(kCodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row gives the stored Object argument and the handles the page should get back, in order.
TEST(ObjectHandles, ReadFromTheFieldData) {
  struct Row {
    const char* data;
    std::vector<std::string> handles;
  };
  // clang-format off
  const Row rows[] = {
#ifdef TALLYVER_R16
    {"Object(1F;2A0)",        {"1F", "2A0"}},
    {"Object()",              {}},
    {"Object(1F;;2A0;)",      {"1F", "2A0"}},
    {"Object(E;C)",           {"E", "C"}},     // handles made of the word's letters survive
#else
    {"Object(<1F;2A0>)",      {"1F", "2A0"}},
    {"Object(<>)",            {}},
    {"Object(<1F;;2A0;>)",    {"1F", "2A0"}},  // empty parts skipped
    {"Object(<E;C>)",         {"E", "C"}},     // handles made of the word's letters survive
    {"Object(<1F;1F>)",       {"1F", "1F"}},   // no test for doubles
#endif
  };
  // clang-format on
  for (const Row& r : rows) {
    // Labels any failure with the data text being read.
    SCOPED_TRACE(r.data);
    CStringArray list;
    // The pre-filled entry shows that readObjectHandles appends to the list rather than replacing
    // what it already holds.
    list.Add(_T("kept"));
    readObjectHandles(T(r.data), &list);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), r.handles.begin(), r.handles.end());
    // expected is "kept" followed by the row's handles. An empty argument therefore leaves just
    // the one entry.
    EXPECT_EQ(texts(list), expected);
  }
}

// Build a code, let the host's field take it apart as an evaluator and a page would read it,
// read handles and format back into fresh page values, build again.
TEST(AreaLengthBuildLoadBuild, GivesTheSameCode) {
  // A row gives the handles and the units/precision text; extra is whatever additional format the
  // page would add.
  struct Row {
    const CAreaLengthKind* kind;
    std::vector<const char*> handles;
    const char* unitsAndPrecision;
    CAdditionalFormat extra;
  };
  // plain is default-constructed, so its rows test the additional format with nothing set.
  CAdditionalFormat plain;
  CAdditionalFormat full;
  // A factor with eight decimals checks that the round trip keeps every digit, not a rounded
  // value.
  full.factor = 0.09290304;
  full.prefix = _T("A=");
  full.suffix = _T(" m2");
  full.leading = 1;
  full.trailing = 1;
  const Row rows[] = {
      {&kAreaField, {"1F", "2A0"}, "%lu2%pr3", full},
      {&kLengthField, {"2B"}, "%lu4%pr5", plain},
      {&kLengthField, {}, "", plain},
      {&kAreaField, {"2B", "2C"}, "", full},
  };
  for (const Row& r : rows) {
    CStringArray list;
    for (const char* h : r.handles) list.Add(T(h));
    // The format is built as the page builds it: units and precision first, then the additional
    // parts.
    CString format = T(r.unitsAndPrecision) + buildAdditionalFormat(r.extra);
    CString code = buildAreaLengthCode(*r.kind, list, format);
    SCOPED_TRACE(U(code));

    AcDbField field;
    // This ASSERT ends the whole test, not just this row, if the host refuses a code.
    ASSERT_EQ(field.setFieldCode(code), Acad::eOk);
    // The code comes back with its options stripped, leaving the Object argument for
    // readObjectHandles. The returned string belongs to the caller and is freed at once with
    // acutDelString.
    ACHAR* args = field.getFieldCode(AcDbField::kStripOptions);
    CStringArray loaded;
    readObjectHandles(args, &loaded);
    acutDelString(args);
    CString loadedFormat = standin::fieldFormat(&field);
    CAdditionalFormat extra;
    readAdditionalFormat(loadedFormat, &extra);
    int units = 0, precision = 0;
    CString rebuilt;
    // Units and then precision are written back only if they read from the format. A row with an
    // empty unitsAndPrecision therefore rebuilds to just the additional parts.
    if (readUnitsData(loadedFormat, &units)) rebuilt.Format(_T("%%lu%d"), units);
    if (readPrecisionData(loadedFormat, &precision)) rebuilt.AppendFormat(_T("%%pr%d"), precision);
    rebuilt += buildAdditionalFormat(extra);
    // Comparing the whole code proves that the handles, units, precision and every
    // additional-format setting survive the host's field.
    EXPECT_EQ(U(buildAreaLengthCode(*r.kind, loaded, rebuilt)), U(code));
  }
}

// In the first row, the area page writes units 4 as %lu2 followed by its own fixed parts, while
// the length page writes %lu4. The suffix " m2" with an empty prefix becomes %ps[, m2]. Units -1,
// a precision of -1, or precision disabled each drop that part. Without units selected, only the
// additional parts remain.
TEST(AreaLengthFormat, UnitsPrecisionAndAdditionalPartsInOrder) {
  CAdditionalFormat none;
  CAdditionalFormat suffix;
  suffix.suffix = _T(" m2");
  struct Row {
    const CAreaLengthKind* kind;
    bool unitsSelected;
    int units;
    bool precisionEnabled, precisionSelected;
    int precision;
    const CAdditionalFormat* extra;
    const char* format;
  };
  // clang-format off
  const Row rows[] = {
    {&kAreaField,   true,  4,  true,  true, 2,  &suffix, "%lu2%ct4%qf1 SQ. FT.%pr2%ps[, m2]"},
    {&kLengthField, true,  4,  true,  true, 2,  &suffix, "%lu4%pr2%ps[, m2]"},
    {&kLengthField, true,  -1, false, true, 2,  &none,   "%lu6"},
    {&kAreaField,   true,  2,  true,  true, -1, &none,   "%lu2"},
    {&kAreaField,   false, 2,  false, false, 0, &suffix, "%ps[, m2]"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    EXPECT_EQ(U(buildAreaLengthFormat(*r.kind, r.unitsSelected, r.units, r.precisionEnabled,
                                      r.precisionSelected, r.precision, *r.extra)),
              r.format);
  }
}

// The status depends on what the field holds. A null field gives 0. A code with no data under the
// page's own key gives 64. A non-text value gives 16. Text that reads gives 1 and fills choices.
TEST(AreaLengthLoad, StatusByWhatTheFieldHolds) {
  CAreaLengthChoices choices;
  choices.handles.Add(_T("kept"));
  EXPECT_EQ(readAreaLengthField(kAreaField, nullptr, &choices), 0);

  AcDbField field;
  ASSERT_EQ(field.setFieldCode(_T("%<\\AcArea Object(<2B;2C>) \\f \"%lu2%pr4%ps[,m2]%zs8\">%")), Acad::eOk);
  EXPECT_EQ(readAreaLengthField(kAreaField, &field, &choices), 64);  // never compiled: no data
  AcValue number(2.0);
  // A number under the area key gives a different status from no data at all.
  field.setData(_T("AcArea Data"), &number);
  EXPECT_EQ(readAreaLengthField(kAreaField, &field, &choices), 16);
  // The length page reads its own key only.
#ifdef TALLYVER_R16
  AcValue text(_T("Object(2B;2C)"));
#else
  AcValue text(_T("Object(<2B;2C>)"));
#endif
  // Text is stored under the area key only. The length page looks under its own data key, so it
  // still sees nothing.
  field.setData(_T("AcArea Data"), &text);
  EXPECT_EQ(readAreaLengthField(kLengthField, &field, &choices), 64);
  // None of the failed reads touched choices: the one pre-filled handle is still the only one.
  ASSERT_EQ(choices.handles.GetSize(), 1);  // nothing changed so far

  // The list is emptied first because the handles are appended to it.
  choices.handles.RemoveAll();
  choices.extra.factor = 3.0;  // not in the format: kept
  ASSERT_EQ(readAreaLengthField(kAreaField, &field, &choices), 1);
  EXPECT_EQ(texts(choices.handles), (std::vector<std::string>{"2B", "2C"}));
  EXPECT_TRUE(choices.hasUnits);
  EXPECT_EQ(choices.unitsData, 2);
  EXPECT_TRUE(choices.hasPrecision);
  EXPECT_EQ(choices.precisionData, 4);
  // The suffix and the trailing setting both come from the format's %ps and %zs parts. %ps[,m2]
  // has an empty prefix before the comma.
  EXPECT_EQ(U(choices.extra.suffix), "m2");
  EXPECT_EQ(choices.extra.trailing, 1);
  EXPECT_EQ(choices.extra.factor, 3.0);
}

// The selection filter as (group code, text) pairs.
std::vector<std::pair<int, std::string>> filterItems(resbuf* chain) {
  // Every item's rstring is read, including the -4 operators. Every item in these filters is text.
  std::vector<std::pair<int, std::string>> items;
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    items.push_back({rb->restype, U(CString(rb->resval.rstring))});
  return items;
}

// The area filter wraps each accepted type in its own <and ... and> group inside one <or ... or>.
// With four types the length filter has 2 + 4 × 3 = 14 items.
TEST(AreaLengthPick, FilterAcceptsExactlyThePagesTypes) {
  using Items = std::vector<std::pair<int, std::string>>;
  resbuf* area = buildEntityTypeFilter(kAreaField);
  EXPECT_EQ(filterItems(area), (Items{{-4, "<or"},
                                      {-4, "<and"},
                                      {RTDXF0, "CIRCLE"},
                                      {-4, "and>"},
                                      {-4, "<and"},
                                      {RTDXF0, "LWPOLYLINE"},
                                      {-4, "and>"},
                                      {-4, "or>"}}));
  acutRelRb(area);
  resbuf* length = buildEntityTypeFilter(kLengthField);
  // items holds copies in std::string before acutRelRb releases the chain.
  Items items = filterItems(length);
  acutRelRb(length);
  std::vector<std::string> types;
  for (const auto& item : items)
    if (item.first == RTDXF0) types.push_back(item.second);
  EXPECT_EQ(types, (std::vector<std::string>{"ARC", "CIRCLE", "LINE", "LWPOLYLINE"}));
  EXPECT_EQ(items.size(), 2u + 4u * 3u);
}

// A drawing with one object of each kind on a few layers, and a registry of its own.
class AreaLengthObjects : public HostDrawingTest {
 protected:
  // The registry file is set before SetRoot, so the type boxes read and written here go to this
  // test's own file. Layers are added before any entity is put on them.
  void SetUp() override {
    HostDrawingTest::SetUp();
    standin::setRegistryFile(m_file);
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
    addLayer(_T("Walls"));
    addLayer(_T("walls2"));
    line = handleOf(add(onLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)), _T("Walls"))));
    circle =
        handleOf(add(onLayer(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1), _T("Walls"))));
    arc = handleOf(add(onLayer(new AcDbArc(AcGePoint3d(0, 0, 0), 1, 0, 1), _T("Walls"))));
    polyline = handleOf(add(onLayer(new AcDbPolyline(), _T("Walls"))));
    text = handleOf(add(onLayer(new AcDbText(AcGePoint3d(0, 0, 0), _T("t")), _T("Walls"))));
    // otherLayer is a circle on walls2, a layer outside the allowed list. It should be offered by
    // the filter but refused by the layer test.
    otherLayer =
        handleOf(add(onLayer(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2), _T("walls2"))));
    // Only "0" and "Walls" are allowed, with names as written.
    layers.Add(_T("0"));
    layers.Add(_T("Walls"));
  }
  // TearDown undoes SetUp in reverse: clear the root, point the registry back to the session file,
  // then tear down the drawing.
  void TearDown() override {
    CRegistry::SetRoot(nullptr, _T(""));
    standin::setRegistryFile(sessionRegistryFile());
    HostDrawingTest::TearDown();
  }
  // A failed setLayer is reported, but the entity is still returned and added.
  static AcDbEntity* onLayer(AcDbEntity* entity, const ACHAR* layer) {
    EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
    return entity;
  }
  // The handle string is returned, and text is only the buffer getHandleStringFromId fills.
  static CString handleOf(AcDbObjectId id) {
    CString text;
    return getHandleStringFromId(id, text);
  }
  // The page's filter dialog writes all eight boxes at once.
  void switchOff(const CAreaLengthKind& kind, LPCTSTR valueName) {
    // All current states are read first, so every other box keeps its stored value and only the
    // named box is set to 0.
    DWORD states[kObjectTypeCount];
    readObjectTypeStates(kind.registryKey, kind.typeMask, states);
    for (int i = 0; i < kObjectTypeCount; ++i)
      if (CString(kObjectTypeBoxes[i].valueName) == valueName) states[i] = 0;
    // A failed write ends only this helper. The calling test goes on, with the failure recorded.
    ASSERT_TRUE(writeObjectTypeStates(kind.registryKey, states));
  }

  // m_temp is declared before m_file, so members initialise in that order and the directory exists
  // when m_file's path is formed.
  ScopedTempDir m_temp{"arealength"};
  std::string m_file = m_temp.path() + "/registry.json";
  CString line, circle, arc, polyline, text, otherLayer;
  CStringArrayEx layers;
};

TEST_F(AreaLengthObjects, EachPageTakesItsOwnTypes) {
  struct Row {
    const char* what;
    CString* handle;
    bool area, length;
  };
  // Text is accepted by neither page. Line and arc are accepted by length only, and circle and
  // polyline by both.
  const Row rows[] = {
      {"line", &line, false, true},        {"circle", &circle, true, true}, {"arc", &arc, false, true},
      {"polyline", &polyline, true, true}, {"text", &text, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(isObjectAllowed(kAreaField, *r.handle, layers), r.area);
    EXPECT_EQ(isObjectAllowed(kLengthField, *r.handle, layers), r.length);
  }
}

// The host's selection with the page's filter offers exactly the page's types, whatever their
// layer or registry setting: those are the page's own tests after the pick.
TEST_F(AreaLengthObjects, TheHostsSelectionHonoursTheFilter) {
  struct Row {
    const CAreaLengthKind* kind;
    std::vector<CString*> offered;
  };
  const Row rows[] = {
      {&kAreaField, {&circle, &polyline, &otherLayer}},
      {&kLengthField, {&line, &circle, &arc, &polyline, &otherLayer}},
  };
  // Circle is switched off for the area page, yet circles stay in the area rows' offered list. The
  // filter does not read the registry.
  switchOff(kAreaField, _T("Circle"));
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.kind->evaluatorId));
    resbuf* filter = buildEntityTypeFilter(*r.kind);
    ads_name ss;
    // The "X" mode scans the whole drawing without prompting, so the result depends only on the
    // filter.
    ASSERT_EQ(acedSSGet(_T("X"), nullptr, nullptr, filter, ss), RTNORM);
    acutRelRb(filter);
    Adesk::Int32 length = 0;
    acedSSLength(ss, &length);
    std::vector<std::string> got, expected;
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name entity;
      acedSSName(ss, i, entity);
      AcDbObjectId id;
      acdbGetObjectId(id, entity);
      CString text;
      got.push_back(U(getHandleStringFromId(id, text)));
    }
    acedSSFree(ss);
    for (CString* h : r.offered) expected.push_back(U(*h));
    // Both lists are sorted, so the selection's order does not matter.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(AreaLengthObjects, LayersMatchWithCaseAndOnlyForThisDialog) {
  // walls2 is not in the list, so the circle on it is refused.
  EXPECT_FALSE(isObjectAllowed(kAreaField, otherLayer, layers));
  CStringArrayEx cased;
  cased.Add(_T("WALLS"));
  // "WALLS" does not match "Walls", and an empty list allows no layer at all.
  EXPECT_FALSE(isObjectAllowed(kAreaField, circle, cased));
  CStringArrayEx none;
  EXPECT_FALSE(isObjectAllowed(kAreaField, circle, none));
  // The layer choice is never stored: the registry knows only the type boxes.
  EXPECT_TRUE(isObjectAllowed(kAreaField, circle, layers));
  CStringArray names, values;
  CString path;
  path.Format(TvReg::kFullPathFormat, TvReg::kCompany, TvReg::kAreaFieldKey);
  // After these calls nothing has been written under the area page's key.
  CRegistry::Enumerate(HKEY_CURRENT_USER, path, &names, &values);
  EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(AreaLengthObjects, ATypeSwitchedOffStaysOutOfLaterPicks) {
  // Switching circles off on the length page refuses a circle there but still allows a line.
  switchOff(kLengthField, _T("Circle"));
  EXPECT_FALSE(isObjectAllowed(kLengthField, circle, layers));
  EXPECT_TRUE(isObjectAllowed(kLengthField, line, layers));
  // Each page has its own settings.
  EXPECT_TRUE(isObjectAllowed(kAreaField, circle, layers));
  switchOff(kAreaField, _T("Polyline"));
  EXPECT_FALSE(isObjectAllowed(kAreaField, polyline, layers));
  EXPECT_TRUE(isObjectAllowed(kLengthField, polyline, layers));
}

TEST_F(AreaLengthObjects, HandlesThatNameNoEntityAreNotAllowed) {
  // These cover an empty handle, one that names nothing in this drawing, and one that is not a hex
  // handle.
  for (const char* h : {"", "FFFFF", "zz"}) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(isObjectAllowed(kLengthField, T(h), layers));
  }
  AcDbEntity* entity = nullptr;
  AcDbObjectId id;
  // The handle string is turned back into an id so the line can be opened and erased.
  ASSERT_EQ(db()->getAcDbObjectId(id, false, AcDbHandle(line)), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
  entity->erase();
  // The entity is closed before isObjectAllowed opens the same id. The erased line must then be
  // refused.
  entity->close();
  EXPECT_FALSE(isObjectAllowed(kLengthField, line, layers));
}
}  // namespace
