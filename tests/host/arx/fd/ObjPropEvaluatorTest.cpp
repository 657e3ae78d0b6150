// The host's object-property fields: codes with _ObjId and _ObjHandle references, properties of
// texts, tables and curves, formats, and what a reference to nothing or a bad code gives.
#include "HostDrawingFixture.h"
#include "objpropevaluator.h"
#include "TableBuilder.h"
#include "dbents.h"
#include "dbfield.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "standin_rxclass.h"
#include <cmath>
#include "standin_dbtext.h"

// A circle as the curve classes answer for it, so numeric properties can be read.
class TestDisc : public AcDbEntity {
 public:
  // Declares the runtime class data that ACRX_HOST_DEFINE_MEMBERS below defines.
  ACRX_DECLARE_MEMBERS(TestDisc);
  // Answers Radius, Area and Length for a circle of radius 5, ignoring case: area 25*pi = 78.5398
  // and length 10*pi = 31.4159. Any other name falls back to AcDbEntity::subGetProperty.
  bool subGetProperty(const ACHAR* name, AcValue& value) const override {
    if (_tcsicmp(name, _T("Radius")) == 0) return value.set(5.0);
    if (_tcsicmp(name, _T("Area")) == 0) return value.set(M_PI * 25);
    if (_tcsicmp(name, _T("Length")) == 0) return value.set(M_PI * 10);
    return AcDbEntity::subGetProperty(name, value);
  }
};
// Defines TestDisc's runtime class with AcDbEntity as its parent.
ACRX_HOST_DEFINE_MEMBERS(TestDisc, AcDbEntity)

namespace {

// status is compared with evaluationStatus(). The value column goes through the same placeholder
// filling as the code column.
struct CodeRow {
  const char* name;
  const char* code;  // {text}, {disc}, {table}, {erased}, {dict}: handles; {discId}: the disc's id number
  int status;
  const char* value;  // the value text when the status is success
};
void PrintTo(const CodeRow& r, std::ostream* os) {
  *os << r.code;
}

class ObjPropTest : public ::testing::TestWithParam<CodeRow> {
 protected:
  // The erased text is appended first and then erased, so its handle still names an object in the
  // drawing, but an erased one.
  void SetUp() override {
    text = append(new AcDbText(AcGePoint3d(), _T("Hello")));
    disc = append(new TestDisc());
    table = append(newTable(4, 2));
    erased = append(new AcDbText(AcGePoint3d(), _T("gone")));
    AcDbObject* o = nullptr;
    acdbOpenObject(o, erased, AcDb::kForWrite);
    o->erase();
    o->close();
  }
  AcDbObjectId append(AcDbEntity* e) { return appendTo(db.modelSpaceId(), e); }
  // Replaces each placeholder with the handle text of the matching object. {discId} becomes the
  // disc's old id in decimal, so the TextById row reads the disc through its id and expects its
  // handle back.
  CString fill(const char* pattern) const {
    CString code = T(pattern), idText;
    idText.Format(_T("%lld"), static_cast<long long>(disc.asOldId()));
    code.Replace(_T("{text}"), standin::handleText(text.handle()));
    code.Replace(_T("{disc}"), standin::handleText(disc.handle()));
    code.Replace(_T("{table}"), standin::handleText(table.handle()));
    code.Replace(_T("{erased}"), standin::handleText(erased.handle()));
    code.Replace(_T("{dict}"), standin::handleText(db.namedObjectsDictionaryId().handle()));
    code.Replace(_T("{discId}"), idText);
    return code;
  }
  AcDbDatabase db;
  AcDbObjectId text, disc, table, erased;
};

// A field outside the drawing, as a formula's nested field is evaluated.
TEST_P(ObjPropTest, CodeGivesValueOrStatus) {
  const CodeRow& r = GetParam();
  AcDbField field(fill(r.code));
  // evaluate returns eOk even when the field fails; the outcome is carried by the status checked
  // next.
  ASSERT_EQ(field.evaluate(AcDbField::kPreview, &db), Acad::eOk);
  EXPECT_EQ(field.evaluationStatus(), r.status);
  // A successful field shows the filled value column; any failed one shows ####.
  if (r.status == AcDbField::kSuccess)
    EXPECT_EQ(standin::fieldValueText(&field), fill(r.value));
  else
    EXPECT_EQ(standin::fieldValueText(&field), _T("####"));
}

// clang-format off
const CodeRow kCodes[] = {
    {"TextByHandle", "%<\\AcObjProp Object(%<\\_ObjHandle {text}>%).TextString>%", AcDbField::kSuccess, "Hello"},
    {"TextById", "%<\\AcObjProp Object(%<\\_ObjId {discId}>%).Handle>%", AcDbField::kSuccess, "{disc}"},
    {"Area", "%<\\AcObjProp Object(%<\\_ObjHandle {disc}>%).Area>%", AcDbField::kSuccess, "78.5398"},
    {"AreaFormatted", "%<\\AcObjProp Object(%<\\_ObjHandle {disc}>%).Area \\f \"%lu2%pr2\">%", AcDbField::kSuccess, "78.54"},
    {"VersionedId", "%<\\AcObjProp.16.2 Object(%<\\_ObjId {discId}>%).Radius>%", AcDbField::kSuccess, "5.0000"},
    {"PropertyWithoutCase", "%<\\acobjprop Object(%<\\_ObjHandle {disc}>%).length>%", AcDbField::kSuccess, "31.4159"},
    {"TableRows", "%<\\AcObjProp Object(%<\\_ObjHandle {table}>%).Rows>%", AcDbField::kSuccess, "4"},
    {"UnknownProperty", "%<\\AcObjProp Object(%<\\_ObjHandle {text}>%).Radius>%", AcDbField::kInvalidCode, ""},
    {"NoProperty", "%<\\AcObjProp Object(%<\\_ObjHandle {text}>%)>%", AcDbField::kInvalidCode, ""},
    {"NotObject", "%<\\AcObjProp Thing(%<\\_ObjHandle {text}>%).Handle>%", AcDbField::kInvalidCode, ""},
    {"ReferenceNotNested", "%<\\AcObjProp Object({text}).Handle>%", AcDbField::kInvalidCode, ""},
    {"HandleNotHex", "%<\\AcObjProp Object(%<\\_ObjHandle XYZ>%).Handle>%", AcDbField::kInvalidCode, ""},
    {"IdNotNumber", "%<\\AcObjProp Object(%<\\_ObjId 12x>%).Handle>%", AcDbField::kInvalidCode, ""},
    {"OtherChild", "%<\\AcObjProp Object(%<\\_Other 12>%).Handle>%", AcDbField::kInvalidCode, ""},
    {"HandleNamesNothing", "%<\\AcObjProp Object(%<\\_ObjHandle FFFFF>%).Handle>%", AcDbField::kOtherError, ""},
    {"IdNamesNothing", "%<\\AcObjProp Object(%<\\_ObjId 12345>%).Handle>%", AcDbField::kOtherError, ""},
    {"Erased", "%<\\AcObjProp Object(%<\\_ObjHandle {erased}>%).TextString>%", AcDbField::kOtherError, ""},
    {"NotAnEntity", "%<\\AcObjProp Object(%<\\_ObjHandle {dict}>%).Handle>%", AcDbField::kOtherError, ""},
    {"ChildHandle", "%<\\_ObjHandle 1A>%", AcDbField::kSuccess, "1A"},
    {"ChildId", "%<\\_ObjId 42>%", AcDbField::kSuccess, "42"},
    {"ChildIdBad", "%<\\_ObjId 4.2>%", AcDbField::kInvalidCode, ""},
    {"ChildEmpty", "%<\\_ObjHandle>%", AcDbField::kInvalidCode, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Fields, ObjPropTest, ::testing::ValuesIn(kCodes),
                         [](const ::testing::TestParamInfo<CodeRow>& i) {
                           // Names each instantiated case after its row's name column.
                           return std::string(i.param.name);
                         });

// Evaluator lookup ignores case and accepts a version suffix after a dot. It rejects names that
// only share a prefix with a known kind, and the empty id.
TEST(ObjPropLoaderTest, HostEngineFindsTheKindsWithoutCase) {
  AcFdFieldEngine* engine = acdbGetFieldEngine();
  for (const ACHAR* id : {_T("AcObjProp"), _T("acobjprop.16.2"), _T("_ObjId"), _T("_OBJHANDLE")}) {
    SCOPED_TRACE(U(id));
    EXPECT_NE(engine->getEvaluator(id), nullptr);
  }
  for (const ACHAR* id : {_T("AcObjPropX"), _T("_ObjIdent"), _T("")}) {
    SCOPED_TRACE(U(id));
    EXPECT_EQ(engine->getEvaluator(id), nullptr);
  }
}

}  // namespace
