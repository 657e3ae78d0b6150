// What the stand-in's file layer has seen, for tests and benchmarks that check whether a source
// file was read again.
#pragma once
#include "standin_hostapi.h"
HOST_API_BEGIN

namespace standin {

// Files opened for reading through CFile::Open by this process so far.
long filesOpenedForReading();

// Status queries of files and folders by this process so far (CFile::GetStatus, PathFileExists,
// PathIsDirectory): each is one system call.
long fileStatusQueries();

}  // namespace standin

HOST_API_END
