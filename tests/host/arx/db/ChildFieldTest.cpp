// Child fields are objects of the drawing: handles after their parent, owned by it, opened and
// erased like any object, filed as records of their own with their extended data; drawings that
// nest children inside their parent's record still open.
#include "TempPath.h"
#include "standin_dbaccess.h"
#include "standin_copy.h"
#include "HostFixture.h"
#include <nlohmann/json.hpp>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include "standin_dbtext.h"
#include "standin_array.h"

namespace {
// Two field codes inside one text, so the field gets two children. The second child carries the
// format "%lu2".
const ACHAR* const kTwoChildren =
    _T("A %<\\AcArea Object(<1F>)>% B %<\\AcLength Object(<1F>) \\f \"%lu2\">%");

class ChildField : public HostFixture {
 protected:
  // A multiline text holding a text field with the given code; returns the field's id.
  AcDbObjectId placeTextField(const ACHAR* code) {
    // The text first gets the code as its contents; then it is opened again to attach the field
    // under the "TEXT" key. textId keeps the text for the tests that follow.
    auto* text = new AcDbMText();
    text->setContents(code);
    textId = addToModelSpace(text);
    EXPECT_EQ(acdbOpenObject(text, textId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(code, true);
    AcDbObjectId id;
    EXPECT_EQ(text->setField(_T("TEXT"), field, id), Acad::eOk);
    field->close();
    text->close();
    return id;
  }
  // Opens each child through its parent and returns their ids in child order. A parent that fails
  // to open gives an empty array, and a child that fails to open is skipped.
  AcDbObjectIdArray childIds(const AcDbObjectId& parentId) {
    AcDbObjectIdArray ids;
    AcDbField* parent = nullptr;
    EXPECT_EQ(acdbOpenObject(parent, parentId, AcDb::kForRead), Acad::eOk);
    if (!parent) return ids;
    for (int i = 0; i < parent->childCount(); ++i) {
      AcDbField* c = nullptr;
      EXPECT_EQ(parent->getChild(i, c, AcDb::kForRead), Acad::eOk);
      if (!c) continue;
      ids.append(c->objectId());
      c->close();
    }
    parent->close();
    return ids;
  }
  // The app name is registered first, because the extended data names it in group 1001. The text
  // goes in group 1000.
  void stamp(const AcDbObjectId& id, const ACHAR* text) {
    acdbRegApp(_T("STAMP"));
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
    resbuf* rb = acutBuildList(1001, _T("STAMP"), 1000, text, RTNONE);
    EXPECT_EQ(o->setXData(rb), Acad::eOk);
    acutRelRb(rb);
    o->close();
  }
  std::string stampOf(const AcDbObjectId& id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return "<not open>";
    resbuf* x = o->xData(_T("STAMP"));
    o->close();
    std::string s = x && x->rbnext ? U(x->rbnext->resval.rstring) : "<none>";
    acutRelRb(x);
    return s;
  }
  // Builds a file path inside this fixture's temporary folder.
  std::string path(const char* name) { return temp.path() + "/" + name; }
  AcDbObjectId textId;
  ScopedTempDir temp{"child-field"};
};
}  // namespace

TEST_F(ChildField, ChildrenTakeTheHandlesAfterTheirParentAndAreOwnedByIt) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  AcDbObjectIdArray kids = childIds(parentId);
  ASSERT_EQ(kids.length(), 2);
  // Handles are given out in order: the parent first, then its children.
  EXPECT_EQ(kids[0].handle().value(), parentId.handle().value() + 1);
  EXPECT_EQ(kids[1].handle().value(), parentId.handle().value() + 2);
  for (const AcDbObjectId& id : standin::items(kids)) {
    AcDbField* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(c->ownerId(), parentId);
    EXPECT_FALSE(c->isTextField());
    c->close();
  }
  // Opened through the parent like any object: a second writer is refused.
  AcDbField* parent = nullptr;
  ASSERT_EQ(acdbOpenObject(parent, parentId, AcDb::kForRead), Acad::eOk);
  AcDbField* child = nullptr;
  // Two opens for write of the same child through the parent: the second is refused. Index 2 is
  // out of range, since there are only two children.
  ASSERT_EQ(parent->getChild(1, child, AcDb::kForWrite), Acad::eOk);
  AcDbField* again = nullptr;
  EXPECT_EQ(parent->getChild(1, again, AcDb::kForWrite), Acad::eWasOpenForWrite);
  EXPECT_EQ(parent->getChild(2, again, AcDb::kForRead), Acad::eInvalidIndex);
  child->close();
  AcDbFieldArray opened;
  // Passing an array makes getFieldCode open each child and hand it back. The caller closes each
  // child and frees the code string, all before it closes the parent.
  ACHAR* code = parent->getFieldCode(AcDbField::kFieldCode, &opened, AcDb::kForRead);
  acutDelString(code);
  ASSERT_EQ(opened.length(), 2);
  EXPECT_EQ(opened[0]->objectId(), kids[0]);
  for (AcDbField* f : standin::items(opened)) f->close();
  parent->close();
}

TEST_F(ChildField, NestedCodesBecomeGrandchildren) {
  // The AcArea code sits inside the TvExpr code. It becomes the child of the TvExpr child, not a
  // second child of the text field.
  AcDbObjectId parentId = placeTextField(_T("%<\\TvExpr (1+%<\\AcArea Object(<1F>)>%)>%"));
  AcDbObjectIdArray kids = childIds(parentId);
  ASSERT_EQ(kids.length(), 1);
  AcDbObjectIdArray grandchildren = childIds(kids[0]);
  ASSERT_EQ(grandchildren.length(), 1);
  AcDbField* g = nullptr;
  ASSERT_EQ(acdbOpenObject(g, grandchildren[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(g->ownerId(), kids[0]);
  EXPECT_EQ(U(g->evaluatorId()), "AcArea");
  g->close();
}

// A child given a new code takes its own place in its parent's code, and the parent its place
// in the grandparent's; a sibling with the same code keeps its own.
struct RecodeCase {
  // Suffix of the instance's test name, used by the naming lambda at the instantiation.
  const char* name;
  // Code given to the text field before the change.
  const char* parentCode;
  std::vector<int> path;  // child indexes from the text field down to the field recoded
  const char* newCode;
  const char* expected;  // the text field's code afterwards
};
// Lets gtest show a case by its name alone in failure messages.
void PrintTo(const RecodeCase& c, std::ostream* os) {
  *os << c.name;
}
class ChildRecodeTest : public ChildField, public ::testing::WithParamInterface<RecodeCase> {};

// Walks down the path one level at a time, with a bounds check at each step. It recodes that field
// and then reads the text field's code.
TEST_P(ChildRecodeTest, ParentsCodeFollowsItsChild) {
  const RecodeCase& c = GetParam();
  AcDbObjectId parentId = placeTextField(T(c.parentCode));
  AcDbObjectId id = parentId;
  for (int i : c.path) {
    AcDbObjectIdArray kids = childIds(id);
    ASSERT_LT(static_cast<size_t>(i), kids.length());
    id = kids[static_cast<size_t>(i)];
  }
  AcDbField* f = nullptr;
  ASSERT_EQ(acdbOpenObject(f, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(f->setFieldCode(T(c.newCode)), Acad::eOk);
  f->close();
  ASSERT_EQ(acdbOpenObject(f, parentId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(U(standin::fieldCode(f, AcDbField::kFieldCode)), c.expected);
  f->close();
}

// clang-format off
const RecodeCase kRecodes[] = {
    {"FirstChild", "A %<\\AcArea Object(<1F>)>% B", {0}, "%<\\AcArea Object(<2A>)>%",
     "A %<\\AcArea Object(<2A>)>% B"},
    {"SecondOfTwoAlike", "%<\\AcArea Object(<1F>)>%%<\\AcArea Object(<1F>)>%", {1},
     "%<\\AcArea Object(<2A>)>%", "%<\\AcArea Object(<1F>)>%%<\\AcArea Object(<2A>)>%"},
    {"Grandchild", "x %<\\TvExpr (1+%<\\AcArea Object(<1F>)>%)>%", {0, 0}, "%<\\AcArea Object(<3B>)>%",
     "x %<\\TvExpr (1+%<\\AcArea Object(<3B>)>%)>%"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Recode, ChildRecodeTest, ::testing::ValuesIn(kRecodes),
                         [](const ::testing::TestParamInfo<RecodeCase>& i) {
                           // Names each instance after its case, e.g.
                           // Recode/ChildRecodeTest.ParentsCodeFollowsItsChild/FirstChild.
                           return std::string(i.param.name);
                         });

// After a child's code grows in place, the parent's text still puts the child's value where the
// child's code now stands.
TEST_F(ChildField, ParentsValueTextFollowsALongerChildCode) {
  AcDbObjectId parentId = placeTextField(_T("A %<\\AcArea Object(<1F>)>% B"));
  AcDbObjectIdArray kids = childIds(parentId);
  ASSERT_EQ(kids.length(), 1);
  AcDbField* f = nullptr;
  ASSERT_EQ(acdbOpenObject(f, kids[0], AcDb::kForWrite), Acad::eOk);
  // The handle grows by four characters. The parent's text must use the child's new span, not the
  // old length.
  ASSERT_EQ(f->setFieldCode(_T("%<\\AcArea Object(<1FFFFF>)>%")), Acad::eOk);
  const CString childValue = standin::fieldValueText(f);
  f->close();
  ASSERT_EQ(acdbOpenObject(f, parentId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(standin::fieldCode(f, AcDbField::kEvaluatedChildren), CString(_T("A ")) + childValue + _T(" B"));
  f->close();
}

TEST_F(ChildField, ChildEvaluatedAloneChangesItsParentsText) {
  AcDbObjectId sourceId = addToModelSpace(new AcDbText(AcGePoint3d(0, 0, 0), _T("before")));
  // A child whose own nested handle code points at the text. The parent's value is the literal
  // "Note: " followed by that text's string.
  CString code = CString(_T("Note: %<\\AcObjProp Object(%<\\_ObjHandle ")) +
                 standin::handleText(sourceId.handle()) + _T(">%).TextString>%");
  AcDbObjectId parentId = placeTextField(code);
  AcDbField* f = nullptr;
  ASSERT_EQ(acdbOpenObject(f, parentId, AcDb::kForWrite), Acad::eOk);
  f->evaluate(AcDbField::kDemand);
  EXPECT_EQ(standin::fieldValueText(f), _T("Note: before"));
  f->close();
  AcDbText* source = nullptr;
  ASSERT_EQ(acdbOpenObject(source, sourceId, AcDb::kForWrite), Acad::eOk);
  source->setTextString(_T("after"));
  source->close();

  // Only the child is evaluated here. The parent is not evaluated again, yet its value text must
  // already show the new string.
  ASSERT_EQ(acdbOpenObject(f, childIds(parentId)[0], AcDb::kForWrite), Acad::eOk);
  f->evaluate(AcDbField::kDemand);
  f->close();
  ASSERT_EQ(acdbOpenObject(f, parentId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(standin::fieldValueText(f), _T("Note: after"));
  f->close();
}

// The parent's text is made again only when a child's value or format changed: every change
// must still reach the text and the multiline text that shows it, and no change must keep it.
TEST_F(ChildField, ParentTextFollowsEachChangeOfAChildsValueOrFormat) {
  AcDbObjectId circleId = addToModelSpace(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.5));
  CString code = CString(_T("R=%<\\AcObjProp Object(%<\\_ObjHandle ")) +
                 standin::handleText(circleId.handle()) + _T(">%).Radius \\f \"%lu2%pr1\">%");
  AcDbObjectId parentId = placeTextField(code);
  // Evaluates the parent and checks that the multiline text shows exactly the parent's value.
  // Asking twice with nothing changed checks that the text is kept when it is not made again.
  auto evaluateParent = [&]() {
    AcDbField* f = nullptr;
    EXPECT_EQ(acdbOpenObject(f, parentId, AcDb::kForWrite), Acad::eOk);
    f->evaluate(AcDbField::kDemand);
    CString shown = standin::fieldValueText(f);
    f->close();
    AcDbMText* text = nullptr;
    EXPECT_EQ(acdbOpenObject(text, textId, AcDb::kForRead), Acad::eOk);
    ACHAR* contents = text->contents();
    EXPECT_EQ(U(contents), U(shown));
    acutDelString(contents);
    text->close();
    return U(shown);
  };
  EXPECT_EQ(evaluateParent(), "R=2.5");
  EXPECT_EQ(evaluateParent(), "R=2.5");

  AcDbCircle* circle = nullptr;
  ASSERT_EQ(acdbOpenObject(circle, circleId, AcDb::kForWrite), Acad::eOk);
  circle->setRadius(4);
  circle->close();
  // A new radius changes the child's value, so the parent's text is made again: 4 with one decimal
  // gives "4.0".
  EXPECT_EQ(evaluateParent(), "R=4.0");

  AcDbField* child = nullptr;
  ASSERT_EQ(acdbOpenObject(child, childIds(parentId)[0], AcDb::kForWrite), Acad::eOk);
  // The child's format changes from one decimal to three, so the same radius now shows as "4.000".
  child->setFormat(_T("%lu2%pr3"));
  child->close();
  EXPECT_EQ(evaluateParent(), "R=4.000");
  EXPECT_EQ(evaluateParent(), "R=4.000");
}

// A field whose value stands writes its text into the owner only when something else changed
// the owner's text since: each such change must be undone by the next evaluation.
TEST_F(ChildField, OwnersTextChangedElsewhereIsShownAgainOnTheNextEvaluation) {
  AcDbObjectId circleId = addToModelSpace(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.5));
  const CString code = CString(_T("R=%<\\AcObjProp Object(%<\\_ObjHandle ")) +
                       standin::handleText(circleId.handle()) + _T(">%).Radius \\f \"%lu2%pr1\">%");
  auto mtextContents = [](AcDbObject* o) {
    ACHAR* c = AcDbMText::cast(o)->contents();
    std::string out = U(c);
    acutDelString(c);
    return out;
  };
  auto textString = [](AcDbObject* o) { return U(AcDbText::cast(o)->textStringConst()); };
  // One case per kind of owner: a multiline text and a single-line text, each with the call that
  // overwrites its string.
  struct Case {
    const char* name;
    bool multiline;
    std::function<void(AcDbObject*)> edit;
  } cases[] = {
      {"setContents", true, [](AcDbObject* o) { AcDbMText::cast(o)->setContents(_T("edited")); }},
      {"setTextString", false, [](AcDbObject* o) { AcDbText::cast(o)->setTextString(_T("edited")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The single-line text gets the code when it is built; the multiline text gets it through
    // setContents on the next line.
    AcDbEntity* owner = c.multiline ? static_cast<AcDbEntity*>(new AcDbMText())
                                    : static_cast<AcDbEntity*>(new AcDbText(AcGePoint3d(0, 0, 0), code));
    if (c.multiline) AcDbMText::cast(owner)->setContents(code);
    const AcDbObjectId ownerId = addToModelSpace(owner);
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, ownerId, AcDb::kForWrite), Acad::eOk);
    auto* field = new AcDbField(code, true);
    AcDbObjectId fieldId;
    ASSERT_EQ(o->setField(_T("TEXT"), field, fieldId), Acad::eOk);
    field->close();
    o->close();
    auto shown = [&]() {
      AcDbField* f = nullptr;
      EXPECT_EQ(acdbOpenObject(f, fieldId, AcDb::kForWrite), Acad::eOk);
      if (f) {
        f->evaluate(AcDbField::kDemand);
        f->close();
      }
      AcDbObject* e = nullptr;
      EXPECT_EQ(acdbOpenObject(e, ownerId, AcDb::kForRead), Acad::eOk);
      std::string text = c.multiline ? mtextContents(e) : textString(e);
      e->close();
      return text;
    };
    EXPECT_EQ(shown(), "R=2.5");
    ASSERT_EQ(acdbOpenObject(o, ownerId, AcDb::kForWrite), Acad::eOk);
    // Overwrites the owner's string behind the field's back. The next evaluation must write
    // "R=2.5" back, and the one after must keep it.
    c.edit(o);
    o->close();
    EXPECT_EQ(shown(), "R=2.5");
    EXPECT_EQ(shown(), "R=2.5");
  }
}

TEST_F(ChildField, ErasingTheParentErasesItsChildrenAndUnerasingBringsThemBack) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  AcDbObjectIdArray kids = childIds(parentId);
  AcDbObject* parent = nullptr;
  ASSERT_EQ(acdbOpenObject(parent, parentId, AcDb::kForWrite), Acad::eOk);
  parent->erase();
  parent->close();
  for (const AcDbObjectId& id : standin::items(kids)) EXPECT_TRUE(id.isErased());
  // Opened with erased objects allowed, since the parent is erased at this point.
  ASSERT_EQ(acdbOpenObject(parent, parentId, AcDb::kForWrite, true), Acad::eOk);
  parent->erase(false);
  parent->close();
  for (const AcDbObjectId& id : standin::items(kids)) EXPECT_FALSE(id.isErased());
  // A child erased on its own is not brought back by its parent's next close.
  AcDbObject* child = nullptr;
  ASSERT_EQ(acdbOpenObject(child, kids[0], AcDb::kForWrite), Acad::eOk);
  // The child is erased on its own. Opening and closing the parent for write must leave that child
  // erased.
  child->erase();
  child->close();
  ASSERT_EQ(acdbOpenObject(parent, parentId, AcDb::kForWrite), Acad::eOk);
  parent->close();
  EXPECT_TRUE(kids[0].isErased());
}

// A child is effectively erased when any owner above it is; owners made in memory to lead round
// in a circle end the walk up (every owner on the circle is still looked at).
TEST_F(ChildField, EffectivelyErasedLooksAtEveryOwnerAndEndsOnACircle) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  AcDbObjectId child = childIds(parentId)[0];
  EXPECT_FALSE(child.isEffectivelyErased());
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, textId, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId dictionaryId = object->extensionDictionary();
  object->close();
  ASSERT_EQ(acdbOpenObject(object, dictionaryId, AcDb::kForWrite), Acad::eOk);
  // The text's extension dictionary lies above the field on its owner chain. Given the child as
  // owner, it makes the walk up from the child come round to the child again, which must still
  // end.
  object->setOwnerId(child);
  object->close();
  EXPECT_FALSE(child.isEffectivelyErased());
  ASSERT_EQ(acdbOpenObject(object, dictionaryId, AcDb::kForWrite), Acad::eOk);
  object->erase();
  object->close();
  // Erasing the dictionary, which is on the circle, makes both the child and its parent count as
  // erased.
  EXPECT_TRUE(child.isEffectivelyErased());
  EXPECT_TRUE(parentId.isEffectivelyErased());
}

TEST_F(ChildField, NewCodeErasesTheOldChildrenAndPostsNewOnes) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  AcDbObjectIdArray old = childIds(parentId);
  AcDbField* parent = nullptr;
  ASSERT_EQ(acdbOpenObject(parent, parentId, AcDb::kForWrite), Acad::eOk);
  // A new code replaces both children with one. The new child gets a fresh handle above the old
  // ones rather than reusing one.
  ASSERT_EQ(parent->setFieldCode(_T("Only %<\\AcArea Object(<1F>)>%"), AcDbField::kTextField), Acad::eOk);
  parent->close();
  for (const AcDbObjectId& id : standin::items(old)) EXPECT_TRUE(id.isErased());
  AcDbObjectIdArray now = childIds(parentId);
  ASSERT_EQ(now.length(), 1);
  EXPECT_TRUE(old[1].handle() < now[0].handle());
}

TEST_F(ChildField, ChildRecordsAndTheirExtendedDataComeBackFromTheFile) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  AcDbObjectIdArray kids = childIds(parentId);
  // Only the second child is stamped, so after reading back the first must show no stamp.
  stamp(kids[1], _T("12/14/2026 9:10:11 PM"));
  ASSERT_EQ(db->saveAs(T(path("children.dwg").c_str())), Acad::eOk);

  AcDbDatabase copy(false);
  ASSERT_EQ(copy.readDwgFile(T(path("children.dwg").c_str())), Acad::eOk);
  AcDbObjectId copyParent;
  ASSERT_EQ(copy.getAcDbObjectId(copyParent, false, parentId.handle()), Acad::eOk);
  AcDbObjectIdArray back = childIds(copyParent);
  ASSERT_EQ(back.length(), 2);
  // After reading back, the children keep their handles and their owner, and the second child
  // keeps its format from the code.
  EXPECT_EQ(back[0].handle(), kids[0].handle());
  EXPECT_EQ(back[1].handle(), kids[1].handle());
  EXPECT_EQ(stampOf(back[1]), "12/14/2026 9:10:11 PM");
  EXPECT_EQ(stampOf(back[0]), "<none>");
  AcDbField* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, back[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->ownerId(), copyParent);
  EXPECT_EQ(U(standin::fieldFormat(c)), "%lu2");
  c->close();
}

// The file as this stand-in wrote it before children had records of their own: each child's
// record nested in its parent's "children" list.
TEST_F(ChildField, DrawingsWithNestedChildrenOpenAndGiveTheChildrenHandles) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  ASSERT_EQ(db->saveAs(T(path("new.dwg").c_str())), Acad::eOk);
  nlohmann::json root;
  {
    std::ifstream in(path("new.dwg"));
    root = nlohmann::json::parse(in);
  }
  std::map<std::string, nlohmann::json> records;
  for (auto& o : root["objects"]) records[o["handle"].get<std::string>()] = o;
  // Turns a record into its older nested form. Its children's records go into "children"
  // recursively, and the handle, class, owner and child id list are dropped.
  std::function<nlohmann::json(const std::string&)> nested = [&](const std::string& h) {
    nlohmann::json r = records[h];
    nlohmann::json children = nlohmann::json::array();
    for (auto& c : r["childIds"]) children.push_back(nested(c.get<std::string>()));
    for (const char* k : {"handle", "class", "owner", "childIds"}) r.erase(k);
    r["children"] = children;
    return r;
  };
  nlohmann::json objects = nlohmann::json::array();
  for (auto& o : root["objects"]) {
    // A field owned by another field is a child. It is left out at the top level because it now
    // lives inside its parent's record.
    if (o["class"] == "AcDbField" && records[o["owner"].get<std::string>()]["class"] == "AcDbField") continue;
    if (o.contains("childIds")) {
      nlohmann::json parent = nested(o["handle"].get<std::string>());
      // nested removed these keys, so the top record takes them back from its own record.
      for (const char* k : {"handle", "class", "owner"}) parent[k] = o[k];
      o = parent;
    }
    objects.push_back(o);
  }
  // The drawing's field list names only the records the older file keeps.
  std::set<std::string> kept;
  for (auto& o : objects) kept.insert(o["handle"].get<std::string>());
  for (auto& o : objects)
    if (o["class"] == "AcDbFieldList") {
      nlohmann::json ids = nlohmann::json::array();
      for (auto& h : o["ids"])
        if (kept.count(h.get<std::string>())) ids.push_back(h);
      o["ids"] = ids;
    }
  root["objects"] = objects;
  std::ofstream(path("old.dwg")) << root.dump(1);

  AcDbDatabase old(false);
  ASSERT_EQ(old.readDwgFile(T(path("old.dwg").c_str())), Acad::eOk);
  AcDbObjectId oldParent;
  ASSERT_EQ(old.getAcDbObjectId(oldParent, false, parentId.handle()), Acad::eOk);
  // The reader has to make child objects out of the nested records and give them owners.
  AcDbObjectIdArray kids = childIds(oldParent);
  ASSERT_EQ(kids.length(), 2);
  for (const AcDbObjectId& id : standin::items(kids)) {
    AcDbField* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(c->ownerId(), oldParent);
    c->close();
  }
  // Read straight from the object's stub without opening it, to check the format that came from
  // the nested record.
  AcDbField* c = AcDbField::cast(kids[1].stub()->object);
  EXPECT_EQ(U(standin::fieldFormat(c)), "%lu2");
  // Saved again, the children are records of their own.
  ASSERT_EQ(old.saveAs(T(path("again.dwg").c_str())), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(T(path("again.dwg").c_str())), Acad::eOk);
  AcDbObjectId againParent;
  ASSERT_EQ(again.getAcDbObjectId(againParent, false, parentId.handle()), Acad::eOk);
  AcDbObjectIdArray againKids = childIds(againParent);
  ASSERT_EQ(againKids.length(), 2);
  EXPECT_EQ(againKids[0].handle(), kids[0].handle());
}

TEST_F(ChildField, CopiedTextCarriesCopiesOfTheChildrenWithTheirStamps) {
  AcDbObjectId parentId = placeTextField(kTwoChildren);
  AcDbObjectIdArray kids = childIds(parentId);
  stamp(kids[0], _T("stamped"));
  AcDbIdMapping mapping;
  AcDbObjectIdArray ids;
  ids.append(textId);
  // Only the text is cloned; its field and the field's children must come along with it.
  ASSERT_EQ(standin::deepCloneObjects(ids, db->modelSpaceId(), mapping), Acad::eOk);
  AcDbIdPair pair(textId, AcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(pair));
  AcDbObject* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  AcDbObjectId copyField;
  ASSERT_EQ(copy->getField(_T("TEXT"), copyField), Acad::eOk);
  copy->close();
  AcDbObjectIdArray copies = childIds(copyField);
  ASSERT_EQ(copies.length(), 2);
  EXPECT_NE(copies[0], kids[0]);
  EXPECT_EQ(stampOf(copies[0]), "stamped");
  AcDbField* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, copies[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->ownerId(), copyField);
  c->close();
  // Each original child is mapped to its copy, and the copies keep the order of the originals.
  for (int i = 0; i < kids.length(); ++i) {
    AcDbIdPair childPair(kids[i], AcDbObjectId(), false);
    EXPECT_TRUE(mapping.compute(childPair)) << i;
    EXPECT_EQ(childPair.value(), copies[i]) << i;
  }
}

TEST_F(ChildField, FieldsPostedOnTheirOwnOrSetInAnObjectBringTheirChildren) {
  // Posted with no owner, the field still gets its children in the drawing.
  auto* alone = new AcDbField(kTwoChildren, true);
  ASSERT_EQ(alone->postInDatabase(db), Acad::eOk);
  EXPECT_TRUE(alone->ownerId().isNull());
  AcDbObjectId aloneId = alone->objectId();
  alone->close();
  EXPECT_EQ(childIds(aloneId).length(), 2);

  auto* text = new AcDbMText();
  AcDbObjectId id = addToModelSpace(text);
  ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
  auto* field = new AcDbField(kTwoChildren, true);
  // setInObject both posts the field and files it under the key, so getField finds the same id.
  ASSERT_EQ(field->setInObject(text, _T("TEXT")), Acad::eOk);
  AcDbObjectId fieldId = field->objectId();
  field->close();
  AcDbObjectId found;
  EXPECT_EQ(text->getField(_T("TEXT"), found), Acad::eOk);
  EXPECT_EQ(found, fieldId);
  text->close();
  AcDbObjectIdArray kids = childIds(fieldId);
  ASSERT_EQ(kids.length(), 2);
  // Children posted with the field take the handles right after it, as when set through setField.
  EXPECT_EQ(kids[0].handle().value(), fieldId.handle().value() + 1);
}

// The children's values take the places of their codes in the parent's text wherever the codes
// stand, also once the code has changed, in a copy and in a drawing read back. "{r}" stands for a
// code that shows a text's string through a nested handle code.
TEST_F(ChildField, ChildValuesTakeThePlacesOfTheirCodes) {
  AcDbObjectId sourceId = addToModelSpace(new AcDbText(AcGePoint3d(), _T("2.0")));
  const CString source = CString(_T("%<\\AcObjProp Object(%<\\_ObjHandle ")) +
                         standin::handleText(sourceId.handle()) + _T(">%).TextString>%");
  struct Row {
    const char* text;
    const char* shown;
  };
  // The cases cover a code alone, a code with text on both sides, two codes side by side plus a
  // third, a stray "%<" with no code that stays as literal text, and a code at the very end.
  const Row rows[] = {
      {"{r}", "2.0"},
      {"r = {r} m", "r = 2.0 m"},
      {"{r}{r} and {r}", "2.02.0 and 2.0"},
      {"no code here, %< nor here", "no code here, %< nor here"},
      {"last {r}", "last 2.0"},
  };
  auto code = [&](const char* text) {
    CString c = T(text);
    c.Replace(_T("{r}"), source);
    return c;
  };
  auto shown = [](const AcDbObjectId& id) {
    AcDbField* f = nullptr;
    if (acdbOpenObject(f, id, AcDb::kForWrite) != Acad::eOk) return std::string("<not open>");
    f->evaluate(AcDbField::kDemand);
    std::string s = U(standin::fieldValueText(f));
    f->close();
    return s;
  };
  AcDbObjectId fieldId = placeTextField(code(rows[0].text));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    AcDbField* field = nullptr;
    ASSERT_EQ(acdbOpenObject(field, fieldId, AcDb::kForWrite), Acad::eOk);
    // The same field is recoded for each row, so every row starts from the children that the
    // previous row's code left behind.
    ASSERT_EQ(field->setFieldCode(code(r.text), AcDbField::kTextField), Acad::eOk);
    field->close();
    EXPECT_EQ(shown(fieldId), r.shown);
  }

  AcDbField* field = nullptr;
  ASSERT_EQ(acdbOpenObject(field, fieldId, AcDb::kForRead), Acad::eOk);
  // The copy is never added to a database, so the drawing is passed to evaluate. unique_ptr
  // deletes the copy at the end of the test.
  std::unique_ptr<AcDbField> copy(static_cast<AcDbField*>(field->cloneData()));
  field->close();
  ASSERT_EQ(copy->evaluate(AcDbField::kDemand, db), Acad::eOk);
  EXPECT_EQ(U(standin::fieldValueText(copy.get())), "last 2.0");

  ASSERT_EQ(db->saveAs(T(path("spans.dwg").c_str())), Acad::eOk);
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(T(path("spans.dwg").c_str())), Acad::eOk);
  AcDbObjectId backId;
  ASSERT_EQ(back.getAcDbObjectId(backId, false, fieldId.handle()), Acad::eOk);
  AcDbField* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, backId, AcDb::kForWrite), Acad::eOk);
  // The field read back is evaluated against the drawing it came from. The last row's value must
  // come out the same there.
  read->evaluate(AcDbField::kDemand, &back);
  EXPECT_EQ(U(standin::fieldValueText(read)), "last 2.0");
  read->close();
}
