// Result codes and value types of the host's C interface, and the result buffer.
#pragma once
#include "adesk.h"
HOST_API_BEGIN

#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTLONG_PTR 5030
#define RTINT64 5031

#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

typedef double ads_real;
// A point is three reals indexed by the X, Y and Z macros below.
typedef ads_real ads_point[3];
// As an array, an ads_name passed as a parameter becomes a pointer to its two integers.
typedef Adesk::IntPtr ads_name[2];
typedef ads_real ads_matrix[4][4];
#define X 0
#define Y 1
#define Z 2

struct ads_binary {
  short clen;
  char* buf;
};

// Only the member that matches the buffer's restype holds a meaningful value.
union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;
  int32_t rlong;
  int64_t mnInt64;
  Adesk::IntPtr mnLongPtr;
  ads_name rlname;
  ads_binary rbinary;
  unsigned char ihandle[8];
};

// rbnext links buffers into a list. restype says which member of resval is in use, either an RT*
// code or a group code in entity data lists.
struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

HOST_API_END
