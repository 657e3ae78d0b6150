// Picks, prompts, vectors and message boxes through a host session, as a user meets them.
#include "HostFixture.h"
#include "standin_cmdline.h"
#include "standin_dialogs.h"
#include "standin_wintables.h"
#include "HostText.h"
#include "r16/IdUtils.h"
#include "r16/PickingUtils.h"

namespace {

class Picking : public HostFixture {
 protected:
  CString handleOf(AcDbObjectId id) { return idHandleText(id); }
};

// A reply of "#" followed by a handle picks the entity with that handle. Each prompt uses up one
// queued reply, so a second reply must be queued before selectAndOpenEntity. A null prompt makes
// selectEntityId print "Select an entity: ". The entity comes back open and has to be closed here.
TEST_F(Picking, EntityPickedByHandle) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  input.push_back(_T("#") + handleOf(line));
  AcDbObjectId picked;
  EXPECT_TRUE(selectEntityId(nullptr, picked));
  EXPECT_EQ(picked, line);
  EXPECT_NE(output.find("Select an entity: "), std::string::npos);
  input.push_back(_T("#") + handleOf(line));
  AcDbEntity* entity = selectAndOpenEntity(_T("\nPick: "), AcDb::kForWrite);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->objectId(), line);
  entity->close();
}

// An empty reply and "*CANCEL*" both count as no pick. selectEntityId returns false and leaves the
// id null, and selectAndOpenEntity returns nullptr. Neither prints "ARX ERROR", but each prints
// "Nothing selected." once. That is why the second find starts one character past the first match.
TEST_F(Picking, NothingPicked) {
  input.push_back(_T(""));
  AcDbObjectId picked;
  EXPECT_FALSE(selectEntityId(_T("\nPick: "), picked));
  EXPECT_TRUE(picked.isNull());
  input.push_back(_T("*CANCEL*"));
  EXPECT_EQ(selectAndOpenEntity(nullptr, AcDb::kForRead), nullptr);
  EXPECT_EQ(output.find("ARX ERROR"), std::string::npos);
  size_t first = output.find("\nNothing selected.");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(output.find("\nNothing selected.", first + 1), std::string::npos);
}

// The line is held open for write, so the pick's own open for write fails and selectAndOpenEntity
// returns nullptr. The printed ArxUtils message carries 217. The held object is closed only after
// the check so that the conflict lasts through the call. Output is streamed on failure to show
// what was printed instead.
TEST_F(Picking, PickedEntityOpenElsewhereIsReported) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  AcDbEntity* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, line, AcDb::kForWrite), Acad::eOk);
  input.push_back(_T("#") + handleOf(line));
  EXPECT_EQ(selectAndOpenEntity(nullptr, AcDb::kForWrite), nullptr);
  EXPECT_NE(output.find(". ArxUtils: 217"), std::string::npos) << output;
  held->close();
}

TEST_F(Picking, PauseWaitsForEnter) {
  input.push_back(_T("anything at all"));
  // pauseForReturn accepts any reply text and returns RTNORM. The empty queue afterwards shows it
  // used up exactly the one reply.
  EXPECT_EQ(pauseForReturn(nullptr), RTNORM);
  EXPECT_NE(output.find("PAUSE: Press <RETURN> to continue >>> "), std::string::npos);
  EXPECT_TRUE(input.empty());
}

TEST_F(Picking, CancelTypesTwoEscapes) {
  // The buffer is cleared first so that only the characters of cancelCurrentCommand are compared.
  // They are checked after pumpPostedMessages, by which time anything posted has been delivered.
  standin::commandLineChars().clear();
  cancelCurrentCommand();
  standin::pumpPostedMessages();
  EXPECT_EQ(standin::commandLineChars(), (std::vector<UINT>{27, 27}));
}

TEST_F(Picking, VectorsBetweenThePoints) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 0, 0));
  points.append(AcGePoint3d(1, 1, 0));
  standin::drawnVectors().clear();
  // Three points drawn as an open path give two vectors, 0 to 1 and 1 to 2.
  drawPointListVectors(points, false, false);
  ASSERT_EQ(standin::drawnVectors().size(), 2u);
  EXPECT_EQ(standin::drawnVectors()[0].color, 7);
  standin::drawnVectors().clear();
  // With both flags set a third vector closes the path from the last point (1,1,0) back to the
  // first (0,0,0), so its y runs from 1 to 0.
  drawPointListVectors(points, true, true);
  ASSERT_EQ(standin::drawnVectors().size(), 3u);
  EXPECT_EQ(standin::drawnVectors()[2].color, 6);
  EXPECT_EQ(standin::drawnVectors()[2].from[1], 1.0);
  EXPECT_EQ(standin::drawnVectors()[2].to[1], 0.0);
  standin::drawnVectors().clear();
  // An empty point list draws nothing, even with the first flag set.
  drawPointListVectors(AcGePoint3dArray(), true, false);
  EXPECT_TRUE(standin::drawnVectors().empty());
}

// One question case. ask is the function under test and gets defaultArgument as its second
// argument. answer is what the call must return, and buttons is the button set expected in the
// box's type.
struct BoxRow {
  const char* name;
  int (*ask)(const TCHAR*, int);
  int defaultArgument;
  int answer;  // the default button's
  UINT buttons;
};
// Makes gtest print the row's name in failure messages rather than its raw bytes.
void PrintTo(const BoxRow& row, std::ostream* os) {
  *os << row.name;
}
class Questions : public HostFixture, public ::testing::WithParamInterface<BoxRow> {};

// Masking with MB_TYPEMASK keeps only the button bits, dropping icon and default-button bits. For
// askYesNo an argument that is neither IDYES nor IDNO (0 in the table) yields IDNO. Every box
// carries the caption "Tallyver". The log is cleared at both ends so that no other test sees this
// box.
TEST_P(Questions, DefaultButtonFollowsTheArgument) {
  standin::clearMessageBoxLog();
  EXPECT_EQ(GetParam().ask(_T("Go on?"), GetParam().defaultArgument), GetParam().answer);
  ASSERT_EQ(standin::messageBoxLog().size(), 1u);
  const standin::MessageBoxRecord& box = standin::messageBoxLog()[0];
  EXPECT_EQ(box.caption, "Tallyver");
  EXPECT_EQ(box.text, "Go on?");
  EXPECT_EQ(box.type & MB_TYPEMASK, GetParam().buttons);
  standin::clearMessageBoxLog();
}

// clang-format off
const BoxRow kQuestions[] = {
    {"yes/no, default yes", askYesNo, IDYES, IDYES, MB_YESNO},
    {"yes/no, default no", askYesNo, IDNO, IDNO, MB_YESNO},
    {"yes/no, anything else", askYesNo, 0, IDNO, MB_YESNO},
    {"yes/no/cancel, yes", askYesNoCancel, IDYES, IDYES, MB_YESNOCANCEL},
    {"yes/no/cancel, no", askYesNoCancel, IDNO, IDNO, MB_YESNOCANCEL},
    {"yes/no/cancel, else", askYesNoCancel, IDCANCEL, IDCANCEL, MB_YESNOCANCEL},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Boxes, Questions, ::testing::ValuesIn(kQuestions));

// Each call logs one box in call order, and MB_ICONMASK isolates the icon bits. Output must equal
// the not-implemented line exactly, so none of the three boxes wrote to the command line.
TEST_F(Picking, MessagesCarryTheirIcons) {
  standin::clearMessageBoxLog();
  showWarning(_T("w"));
  showError(_T("e"));
  showInfo(_T("i"));
  ASSERT_EQ(standin::messageBoxLog().size(), 3u);
  EXPECT_EQ(standin::messageBoxLog()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(standin::messageBoxLog()[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(standin::messageBoxLog()[2].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  standin::clearMessageBoxLog();
  printNotImplemented(_T("thing"));
  EXPECT_EQ(output, "\nNot Implemented Yet: thing");
}

// One handle case. text "*" is replaced by the line's handle, and found expects eOk with the
// line's id.
struct HandleRow {
  const char* name;
  const char* text;  // "*" stands for the line's handle
  bool found;
};
void PrintTo(const HandleRow& row, std::ostream* os) {
  *os << row.name;
}
class HandleToId : public HostFixture, public ::testing::WithParamInterface<HandleRow> {};

// With true as the last argument, handleToObjectId prints an error on every failure and leaves id
// null. The handseed check shows that a lookup never makes a new id, even for an unknown handle.
// The longest row has 25 hex digits, more than the 16 that fit a 64-bit handle.
TEST_P(HandleToId, FoundOrReported) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  const CString text = std::string(GetParam().text) == "*" ? idHandleText(line) : T(GetParam().text);
  const AcDbHandle seed = db->handseed();
  AcDbObjectId id;
  EXPECT_EQ(handleToObjectId(db, text, id, true), GetParam().found ? Acad::eOk : Acad::eInvalidInput);
  EXPECT_EQ(id, GetParam().found ? line : AcDbObjectId());
  EXPECT_EQ(output.find("\nERROR: Could not translate handle to objectId (") != std::string::npos,
            !GetParam().found);
  EXPECT_EQ(db->handseed(), seed) << "no id was made for a handle";
}

// clang-format off
const HandleRow kHandles[] = {
    {"the line", "*", true},
    {"unknown", "FFFF", false},
    {"not hexadecimal", "ZZ", false},
    {"empty", "", false},
    {"longer than any handle", "123456789ABCDEF0123456789", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Handles, HandleToId, ::testing::ValuesIn(kHandles));

// An entity name and an id convert both ways. A made-up name of {12345, 0} fails and prints an
// ArxUtils message carrying 2179. handleToObjectId with false returns the same eInvalidInput as
// the loud form but prints nothing.
TEST_F(Picking, EntityNamesAndIds) {
  AcDbObjectId line = addToModelSpace(new AcDbLine());
  ads_name name = {0, 0};
  EXPECT_EQ(getEntityName(line, name), Acad::eOk);
  AcDbObjectId back;
  EXPECT_EQ(getObjectIdFromEname(name, back), Acad::eOk);
  EXPECT_EQ(back, line);
  ads_name bogus = {12345, 0};
  EXPECT_NE(getObjectIdFromEname(bogus, back), Acad::eOk);
  EXPECT_NE(output.find(". ArxUtils: 2179"), std::string::npos);
  AcDbObjectId quiet;
  EXPECT_EQ(handleToObjectId(db, _T("FFFF"), quiet, false), Acad::eInvalidInput);
  EXPECT_EQ(output.find("Could not translate"), std::string::npos);
}

}  // namespace
