// What the host's automation object model received, for the tests: each Invoke with its object
// class, member, kind and positional arguments ("I4:3", "BSTR:text", "BOOL:0"), and the value put.
#pragma once
#include "oleauto.h"
#include <string>
#include <vector>

HOST_API_BEGIN
namespace standin {

struct AutomationCall {
  std::string object;  // "Application", "MenuGroups", "MenuGroup", "PopupMenus", "PopupMenu", ...
  DISPID member;
  WORD flags;
  std::vector<std::string> args;
  std::string put;
};

// Recording is off until a test asks for it; starting it clears the list.
void recordAutomationCalls(bool on);
const std::vector<AutomationCall>& automationCalls();
// Automation objects of the host that clients still hold.
long liveAutomationObjects();

}  // namespace standin
HOST_API_END
