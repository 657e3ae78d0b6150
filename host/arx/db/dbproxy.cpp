// Proxies hold no data of their own in the stand-in's drawings.
#include "dbproxy.h"
#include "standin_rxclass.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity)
