// The source timestamp: the last-write time of the file a field's value came from, kept as a
// date text in the field object's extended data, so an unchanged source is not read again.
#pragma once
#include "StdAfx.h"
#include "ATLComTime.h"
#include "AcValue.h"

// The file's last-write time in local time (whole seconds); invalid when it has no status.
COleDateTime getFileTimeStamp(LPCTSTR path);
// The time now, as a stamp holds it.
COleDateTime getCurrentTimeStamp();

// The stamp's text under the user's default locale; the reverse reading. An empty or
// unreadable text reads as an invalid date.
CString formatTimeStamp(const COleDateTime& time);
COleDateTime parseTimeStamp(const CString& text);

// Two stamps name the same time: both valid and less than half a second apart (exactly equal
// in the release-16 build).
bool timeStampsMatch(const COleDateTime& a, const COleDateTime& b);

// The field's stamp as a date (invalid when there is none); found tells whether one is stored.
COleDateTime readTimeStamp(AcDbField* field, bool* found = nullptr);
// Replaces the field's stamp with the text of time.
void writeTimeStamp(AcDbField* field, const COleDateTime& time);

// The cache check: a field in a drawing whose stamp matches sourceTime gets its current value
// back, which is empty when it never had one. Fields outside a drawing (previews) never reuse a
// value.
bool reuseCachedValue(AcDbField* field, const COleDateTime& sourceTime, AcValue& value);

// A batch begins or ends: the times and stamp texts it met are forgotten.
void forgetBatchStamps();
