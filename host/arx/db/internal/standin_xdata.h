// Extended data chains: copying and splitting by application (host-internal).
#pragma once
#include "dbmain.h"
HOST_API_BEGIN

// A copy of one application's section: its 1001 group and the groups up to the next 1001.
resbuf* acdbXDataCopy(const resbuf* appHead);
// Splits a chain into per-application sections; every application must be registered in db.
Acad::ErrorStatus acdbXDataSplit(const resbuf* chain, AcDbDatabase* db, std::vector<resbuf*>& sections);
resbuf* acdbCopyRb(const resbuf* rb);

namespace standin {
// One application's section as an object keeps it: the groups and their strings in one block,
// read as a chain like any other, so that a read touches one place rather than a node and a
// string per group. The block is freed whole with freePackedXData, never with acutRelRb.
resbuf* packXData(const resbuf* appHead);
void freePackedXData(resbuf* packed);
}  // namespace standin

HOST_API_END
