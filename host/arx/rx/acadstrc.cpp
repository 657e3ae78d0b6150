// Status names as the host prints them.
#include "acadstrc.h"

namespace {
// Indexed directly by the status value, so entries must stay in the same order as
// Acad::ErrorStatus.
const ACHAR* const kNames[] = {
    _T("eOk"), _T("eNotImplementedYet"), _T("eNotApplicable"), _T("eInvalidInput"), _T("eOutOfMemory"),
    _T("eBufferTooSmall"), _T("eInvalidOpenState"), _T("eHandleExists"), _T("eNullHandle"), _T("eUnknownHandle"),
    _T("eNullObjectPointer"), _T("eNullObjectId"), _T("eNullEntityPointer"), _T("eIllegalEntityType"),
    _T("eKeyNotFound"), _T("eDuplicateKey"), _T("eInvalidIndex"), _T("eAlreadyInDb"), _T("eInvalidKey"),
    _T("eWrongObjectType"), _T("eWrongDatabase"), _T("eNotOpenForRead"), _T("eNotOpenForWrite"),
    _T("eNotThatKindOfClass"), _T("eInvalidResBuf"), _T("eWasErased"), _T("eWasOpenForWrite"),
    _T("eWasOpenForRead"), _T("eWasNotOpenForWrite"), _T("eAtMaxReaders"), _T("eFileNotFound"),
    _T("eFileAccessErr"), _T("eNotInDatabase"), _T("eNoDatabase"), _T("eBadDwgHeader"), _T("eInvalidDwgVersion"),
    _T("eDwgNeedsRecovery"), _T("eFilerError"), _T("eDuplicateRecordName"), _T("eInvalidSymbolTableName"),
    _T("eAmbiguousInput"), _T("eNotInGroup"), _T("eDuplicateGroupName"), _T("eNoDocument"), _T("eLockViolation"),
    _T("eInvalidContext"), _T("eCannotBeErasedByCaller"), _T("eEndOfFile"), _T("eNullPtr"), _T("eInvalidFieldCode"),
    _T("eNoActiveTransactions"), _T("eNotInBlock"), _T("eInetFileGenericError"), _T("eOutOfRange"),
    _T("eNotHandled"), _T("eCreateFailed"), _T("eLoadFailed"), _T("eGeneralModelingFailure"), _T("eInvalidExtents"),
    _T("eRegappIdNotFound"), _T("eNotOpenForNotify")};
// Breaks the build when the count of names and statuses differ. It checks only the count, not that
// each name sits at its status's position.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == Acad::eErrorStatusCount, "a status without a name");
}  // namespace

const ACHAR* acadErrorStatusText(Acad::ErrorStatus status) {
  // Negative or too-large values yield a fixed text instead of reading outside the table.
  if (status < 0 || status >= Acad::eErrorStatusCount) return _T("eUnknownStatus");
  return kNames[status];
}
