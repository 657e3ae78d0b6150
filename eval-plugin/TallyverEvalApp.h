// The evaluation plug-in's application object: registers the loader and the field reactor.
#pragma once
#include "StdAfx.h"
#include "acrxEntryPoint.h"
#include "AsdkEvaluatorLoader.h"
#include "AsdkFieldReactor.h"

class CTallyverEvalApp : public AcRxDbxApp {
 public:
  CTallyverEvalApp() : AcRxDbxApp(true, true) {}
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  void RegisterServerComponents() override {}

 private:
  AsdkEvaluatorLoader m_loader;
  AsdkFieldReactor m_reactor;
  // 1 once the initialise message has registered the loader and added the reactor; never reset.
  int m_registered = 0;
};
