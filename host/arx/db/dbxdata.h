// Extended data chains: copying and splitting by application (host-internal).
#pragma once
#include "dbmain.h"
HOST_API_BEGIN

// A copy of one application's section: its 1001 group and the groups up to the next 1001.
resbuf* acdbXDataCopy(const resbuf* appHead);
// Splits a chain into per-application sections; every application must be registered in db.
Acad::ErrorStatus acdbXDataSplit(const resbuf* chain, AcDbDatabase* db, std::vector<resbuf*>& sections);
resbuf* acdbCopyRb(const resbuf* rb);

HOST_API_END
