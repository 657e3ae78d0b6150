// Loading the product menu: the menu file, the pull-down position and the AutoCAD LT timer.
#pragma once
#include "StdAfx.h"

CString getMenuFilePath();
void insertMenuPopup();
void CALLBACK LoadMenuTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
// Body of the "Tallyver_LoadMenu" command.
void loadProductMenu();
// Start-up: queue the menu command, or on AutoCAD LT start the timer, when the menu is missing.
void ensureProductMenu();
// Unload: a running timer must not call into an unloaded module.
void stopMenuTimer();
