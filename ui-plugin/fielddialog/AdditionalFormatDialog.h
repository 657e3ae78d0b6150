// The additional format dialog of the area, length and block count pages: conversion factor,
// prefix and suffix, zero suppression, with the value shown before and after.
#pragma once
#include "StdAfx.h"
#include "AdditionalFormat.h"

class CAdditionalFormatDialog : public CDialog {
 public:
  CAdditionalFormatDialog();

  // What the caller's format already says and the value it formats.
  enum ValueKind { kNoValue = 0, kReal = 1, kInteger = 2 };
  double m_factor = 1.0;
  CString m_prefix;
  CString m_suffix;
  int m_leading = 0;
  int m_trailing = 0;
  int m_zeroFeet = 0;
  int m_zeroInches = 0;
  CString m_result;  // the additional part, set on OK
  int m_units = -1;  // linear units code; 0 or less: the drawing's LUNITS
  int m_valueKind = kNoValue;
  Adesk::Int32 m_intValue = 0;
  double m_realValue = 0.0;
  CString m_unitsFormat;
  CString m_precisionFormat;

  // The choices copied in from and back to a page's members.
  void SetChoices(const CAdditionalFormat& choices);
  CAdditionalFormat Choices() const;
  // The additional part the controls describe; empty when a control does not read.
  CString CollectFormat();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChange();
  DECLARE_MESSAGE_MAP()

 private:
  CString FormatValue(const CString& format) const;
  void ShowPreview();
  bool m_ready = false;
};
