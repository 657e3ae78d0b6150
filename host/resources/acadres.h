// Ids of the host's own dialogs and strings.
#pragma once
#define IDD_FIELD_DIALOG 5000
#define IDC_FIELD_CATEGORY 5001
#define IDC_FIELD_NAMES 5002
#define IDC_FIELD_OPTIONS 5003
#define IDC_FIELD_CODE 5004
#define IDC_FIELD_PREVIEW 5005
#define IDS_FIELD_ALL 5100
