// Runtime classes: registration, hierarchy, deletion, and the fatal name clash.
#include "tchar_test.h"
#include "rxobject.h"

namespace {
// A minimal runtime class registered without a constructor, used only to watch the class
// dictionary.
class ProbeObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(ProbeObject);
};
ACRX_NO_CONS_DEFINE_MEMBERS(ProbeObject, AcRxObject)
}  // namespace

TEST(RuntimeClass, RegisterFindDeleteAndRegisterAgain) {
  ProbeObject::rxInit();
  acrxBuildClassHierarchy();
  AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(_T("ProbeObject")));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(ProbeObject::desc(), cls);
  EXPECT_EQ(cls->myParent(), AcRxObject::desc());
  ProbeObject probe;
  EXPECT_TRUE(probe.isKindOf(AcRxObject::desc()));
  EXPECT_EQ(ProbeObject::cast(&probe), &probe);
  // A second rxInit for the same class keeps the descriptor already registered under the name.
  ProbeObject::rxInit();
  EXPECT_EQ(AcRxClass::cast(acrxClassDictionary->at(_T("ProbeObject"))), cls)
      << "the same class stays registered";

  deleteAcRxClass(cls);
  // gpDesc is cleared after deleting the class, so the next rxInit registers the class again.
  ProbeObject::gpDesc = nullptr;
  EXPECT_EQ(acrxClassDictionary->at(_T("ProbeObject")), nullptr);
  ProbeObject::rxInit();
  EXPECT_NE(acrxClassDictionary->at(_T("ProbeObject")), nullptr);
}

TEST(RuntimeClassDeathTest, AnotherClassUnderTheSameNameAborts) {
  ProbeObject::rxInit();
  // The death test passes only if rxInit aborts with a message containing "Class mismatch" once a
  // different class holds the name.
  EXPECT_DEATH(
      {
        // Another module's class now holds the name.
        newAcRxClass(_T("ProbeObject"), _T("AcRxObject"));
        ProbeObject::rxInit();
      },
      "Class mismatch");
}
