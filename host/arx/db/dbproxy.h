// Proxies: objects and entities of classes whose application is not loaded.
#pragma once
#include "dbents.h"
HOST_API_BEGIN

class AcDbProxyObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);
};

class AcDbProxyEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
};

HOST_API_END
