// Resource ids of Tallyver: dialog templates, their controls and the string table.
// Used by the resource scripts (Tallyver.rc, Tallyver.jpn.rc) and by the plug-in's code.
#pragma once

// Option pages of the Field dialog and the dialogs they open. Template ids are the ones the
// pages were always built with; a control id may repeat in another template.
#define IDD_LENGTH_OPTIONS 102
#define IDD_ADDITIONAL_FORMAT 103
#define IDD_AREA_OPTIONS 104
#define IDD_BLOCKCOUNT_OPTIONS 105
#define IDD_OBJECT_FILTER 106
#define IDD_FORMULA_OPTIONS 107
#define IDD_INSERT_FIELD_CODE 108
#define IDD_DEFINED_OBJECT_OPTIONS 111
#define IDD_EXCEL_CELL_OPTIONS 213
#define IDD_TABLE_CELL_OPTIONS 215
#define IDD_TEXT_FILE_OPTIONS 216
#define IDD_BLOCK_FILTER 211

// Area and length pages.
#define IDC_HANDLE_LIST 101
#define IDC_PREVIEW 104
#define IDC_UNITS 105
#define IDC_ADDITIONAL_FORMAT 107
#define IDC_SELECT_OBJECTS 203
#define IDC_REMOVE_OBJECT 204
#define IDC_PRECISION 207
#define IDC_FILTER 234

// Additional format dialog.
#define IDC_CURRENT_VALUE 108
#define IDC_FORMAT_PREVIEW 109
#define IDC_FACTOR 110
#define IDC_PREFIX 111
#define IDC_SUFFIX 112
#define IDC_ZS_LEADING 115
#define IDC_ZS_TRAILING 116
#define IDC_ZS_FEET 117
#define IDC_ZS_INCHES 118

// Object filter dialog.
#define IDC_LAYER_LIST 120
#define IDC_SELECT_ALL 124
#define IDC_DESELECT_ALL 125
#define IDC_TYPE_LINE 226
#define IDC_TYPE_POLYLINE 227
#define IDC_TYPE_CIRCLE 228
#define IDC_TYPE_ARC 229
#define IDC_TYPE_MTEXT 230
#define IDC_TYPE_TEXT 231
#define IDC_TYPE_SOLID 232
#define IDC_TYPE_BLOCKREF 233

// Block count page. The window radio, the pick button and the block list keep ids of their own,
// so that no other page's control shares their names.
#define IDC_INCLUDE_NESTED 102
#define IDC_SOURCE_DRAWING 103
#define IDC_BLOCK_FILTER 119
#define IDC_CHECK_ALL 210
#define IDC_UNCHECK_ALL 211
#define IDC_SOURCE_WINDOW 251
#define IDC_PICK_WINDOW 252
#define IDC_BLOCK_LIST 253
#define IDC_SOURCE_LABEL 254

// Block filter dialog (its layer list and the two buttons under it are the object filter's).
#define IDC_ATTRIBUTE 121
#define IDC_TAG 122
#define IDC_VALUE 123
#define IDC_OPERATOR 208

// Formula page.
#define IDC_FUNCTION_LIST 101
#define IDC_FORMULA 102
#define IDC_EVALUATE 105
#define IDC_FORMULA_PREVIEW 106
#define IDC_FORMULA_UNITS 107
#define IDC_OWNER_TABLE 108
#define IDC_FORMULA_PRECISION 110
#define IDC_CELL 278

// Table cell page.
#define IDC_TABLE_CELL 200
#define IDC_CELL_REFERENCE 202

// Insert field code dialog.
#define IDC_NESTED_FIELD_CODE 112

// Defined object page (its preview is IDC_PREVIEW).
#define IDC_DEFINED_OBJECT 126
#define IDC_DEFINED_PROPERTY 128
#define IDC_DEFINED_DRAWING 132

// Path type list of the file pages.
#define IDC_PATH_TYPE 206

// Text file and Excel cell pages. Release 16 has its own ids for the recent-files button and
// the worksheet edit; each release hides the other's.
#define IDC_FILE_PATH 200
#define IDC_BROWSE 201
#define IDC_RECENT_FILES 101
#define IDC_RECENT_FILES_R16 202
#define IDC_WORKSHEET 100
#define IDC_WORKSHEET_R16 214
#define IDC_EXCEL_COLUMN 276
#define IDC_EXCEL_ROW 205
#define IDC_GET_ACTIVE_CELL 277
#define IDC_USE_CELL_NAME 108
#define IDC_CELL_NAME 110

// Recent-files menu of the text file and Excel cell pages (the menu resource is named): the
// list's entries take the commands from the first on.
#define ID_RECENT_FILE_FIRST 32769
#define ID_RECENT_FILE_LAST 32777

// Field dialog category and field names.
#define IDS_CATEGORY_NAME 1000
#define IDS_FIELD_LENGTH 1001
#define IDS_FIELD_AREA 1002
#define IDS_FIELD_BLOCK_COUNT 1003
#define IDS_FIELD_TEXT_FILE 1004
#define IDS_FIELD_EXCEL_CELL 1005
#define IDS_FIELD_TABLE_CELL 1006
#define IDS_FIELD_FORMULA 1007
#define IDS_FIELD_DEFINED_OBJECT 1008

// Units and precision lists of the pages that format numbers.
#define IDS_UNITS_NONE 1010
#define IDS_UNITS_CURRENT 1011
#define IDS_UNITS_DECIMAL 1012
#define IDS_UNITS_ARCHITECTURAL 1013
#define IDS_UNITS_ENGINEERING 1014
#define IDS_UNITS_FRACTIONAL 1015
#define IDS_UNITS_SCIENTIFIC 1016
#define IDS_PRECISION_CURRENT 1017

// Path type items.
#define IDS_PATH_FULL 1020
#define IDS_PATH_RELATIVE 1021

// Message box title and messages of the Field dialog pages.
#define IDS_MESSAGE_TITLE 1030
#define IDS_NO_EVALUATOR 1031
#define IDS_INVALID_FIELD_CODE 1032
#define IDS_SAVE_BEFORE_RELATIVE 1033
#define IDS_SAVE_BEFORE_RELATIVE_IMAGE 1034
#define IDS_RELATIVE_PATH_FAILED 1035
#define IDS_RELATIVE_PATH_NOT_ASSIGNED 1036

// Prompts of the block count page's window pick.
#define IDS_FIRST_CORNER 1040
#define IDS_OTHER_CORNER 1041

// Formula page and insert field code dialog: prompts and messages.
#define IDS_FORMULA_TITLE 1060
#define IDS_SELECT_TABLE_CELL 1061
#define IDS_CELL_INDEX_POSITIVE 1062
#define IDS_NO_OWNER_TABLE 1063
#define IDS_SELECT_OWNER_TABLE 1064
#define IDS_INVALID_TABLE 1065
#define IDS_EVALUATE_FAILED 1066
#define IDS_INVALID_NESTED_CODE 1067
#define IDS_CANNOT_NEST_FORMULA 1068
#define IDS_CELL_COLUMN_TOO_FAR 1069

// Define Object dialog (release 19 only): the defined objects of the store, the pick of a new
// one and the move of all of them from one folder to another.
#define IDD_DEFINE_OBJECT 110
#define IDC_DEFOBJ_LIST 118
#define IDC_DEFOBJ_PICK 120
#define IDC_DEFOBJ_HANDLE 122
#define IDC_DEFOBJ_TYPE 123
#define IDC_DEFOBJ_ADD 124
#define IDC_DEFOBJ_REMOVE 125
#define IDC_DEFOBJ_REPLACE 133
#define IDC_DEFOBJ_BROWSE_OLD 134
#define IDC_DEFOBJ_BROWSE_NEW 135
#define IDC_DEFOBJ_OLD_FOLDER 136
#define IDC_DEFOBJ_NEW_FOLDER 137
#define IDC_DEFOBJ_DESCRIPTION 279

// Define Object dialog: prompt, list columns, folder picker titles and messages.
#define IDS_DEFOBJ_SELECT_OBJECT 1700
#define IDS_DEFOBJ_COLUMN_DRAWING 1701
#define IDS_DEFOBJ_COLUMN_HANDLE 1702
#define IDS_DEFOBJ_COLUMN_TYPE 1703
#define IDS_DEFOBJ_COLUMN_DESCRIPTION 1704
#define IDS_DEFOBJ_PICK_OLD_FOLDER 1705
#define IDS_DEFOBJ_PICK_NEW_FOLDER 1706
#define IDS_DEFOBJ_INVALID_HANDLE 1710
#define IDS_DEFOBJ_ALREADY_EXISTS 1711
#define IDS_DEFOBJ_SELECT_FIRST 1712
#define IDS_DEFOBJ_CONFIRM_REMOVE 1713
#define IDS_DEFOBJ_INVALID_OLD_FOLDER 1714
#define IDS_DEFOBJ_INVALID_NEW_FOLDER 1715
#define IDS_DEFOBJ_CONFIRM_REPLACE 1716

// Defined object page messages.
#define IDS_INVALID_DWG_FILE 1070
#define IDS_DWG_NAME_EMPTY 1071

// Excel cell page messages.
#define IDS_ADD_RANDOM_CELL_NAME 1080
#define IDS_CANNOT_FIND_FILE 1081
#define IDS_UNKNOWN_ERROR 1082
#define IDS_CANNOT_ADD_CELL_NAME 1083
#define IDS_NAME_BREAKS_FIELD_CODE 1084

// Texts of the pages and their dialogs that a field code cannot carry.
#define IDS_TEXT_BREAKS_FIELD_CODE 1090
#define IDS_FILTER_TEXT_UNQUOTABLE 1091

// About box and the update dialog (templates by name), their controls and the link window.
#define IDC_UPDATE_STATUS 211
#define IDC_UPDATE_LINK_PLACE 212
#define IDC_UPDATE_DOWNLOAD 213
#define IDC_CHECK_UP 214
#define IDC_ABOUT_VERSION 222
#define IDC_ABOUT_NOTICE 224
#define IDC_UPDATE_LINK 3556

// About box, support mail and update check texts.
#define IDS_ABOUT_CAPTION 1800
#define IDS_ABOUT_VERSION 1801
#define IDS_ABOUT_RIGHTS 1802
#define IDS_ABOUT_NOTICE 1803
#define IDS_SUPPORT_MAIL_BODY 1804
#define IDS_UPDATE_CONNECTING 1810
#define IDS_UPDATE_FAILED 1811
#define IDS_UPDATE_HTTP_FAILED 1812
#define IDS_UPDATE_CURRENT 1813
#define IDS_UPDATE_AVAILABLE 1814
#define IDS_UPDATE_NOT_A_LIST 1815

// Create Fields From Selected Range: the dialog, its controls and the command's texts.
#define IDD_MULTI_CELL_FIELDS 109
#define IDC_MCELL_WORKBOOK 113
#define IDC_MCELL_WORKSHEET 114
#define IDC_MCELL_SELECTION 115
#define IDC_MCELL_GET_SELECTION 116
#define IDC_MCELL_USE_CELL_NAME 108
#define IDC_MCELL_PATH_TYPE 206
#define IDS_MCELL_START_EXCEL 4000
#define IDS_MCELL_INVALID_WORKBOOK 4001
#define IDS_MCELL_INVALID_WORKSHEET 4002
#define IDS_MCELL_INVALID_SELECTION 4003
#define IDS_MCELL_NO_NAME 4004
#define IDS_MCELL_EXCEL_ERROR 4005
#define IDS_MCELL_EXCEL_UNKNOWN_ERROR 4006
#define IDS_MCELL_INSERTION_POINT 4007
#define IDS_MCELL_MANY_CELLS 4008
#define IDS_MCELL_UNREADABLE_RANGE 4009
#define IDS_MCELL_ERROR 4010

// Workbooks manager: its dialog, controls and texts.
#define IDD_WORKBOOKS_MANAGER 112
#define IDC_WBMAN_ALL_FIELDS 100
#define IDC_WBMAN_SELECT 101
#define IDC_WBMAN_LIST 102
#define IDC_WBMAN_NEW_WORKBOOK 104
#define IDC_WBMAN_BROWSE 105
#define IDC_WBMAN_REPLACE 106
#define IDC_WBMAN_RELATIVE 145
#define IDS_WBMAN_COLUMN_NO 4050
#define IDS_WBMAN_COLUMN_WORKBOOK 4051
#define IDS_WBMAN_COLUMN_WORKSHEET 4052
#define IDS_WBMAN_COLUMN_CELL 4053
#define IDS_WBMAN_COLUMN_VALUE 4054
#define IDS_WBMAN_EMPTY_PATH 4055
#define IDS_WBMAN_INVALID_WORKBOOK 4056
#define IDS_WBMAN_CONFIRM_REPLACE 4057
#define IDS_WBMAN_NOT_FOUND 4058

// Insert fields to drawings: the dialog, its controls and the command's texts.
#define IDD_INSERT_FIELDS_DRAWINGS 113
#define IDC_IFD_BLOCK 137
#define IDC_IFD_TAG 138
#define IDC_IFD_FIELD_CODE 112
#define IDC_IFD_FIELD_DIALOG 140
#define IDC_IFD_FIELD_ADD 141
#define IDC_IFD_FIELD_REMOVE 142
#define IDC_IFD_FIELD_LIST 143
#define IDC_IFD_DRAWING_ADD 146
#define IDC_IFD_DRAWING_REMOVE 147
#define IDC_IFD_DRAWING_LIST 148
#define IDS_IFD_COLUMN_BLOCK 4100
#define IDS_IFD_COLUMN_TAG 4101
#define IDS_IFD_COLUMN_CODE 4102
#define IDS_IFD_COLUMN_DRAWING 4103
#define IDS_IFD_INVALID_BLOCK 4104
#define IDS_IFD_INVALID_TAG 4105
#define IDS_IFD_INVALID_CODE 4106
#define IDS_IFD_CONFIRM_REPLACE 4107
#define IDS_IFD_CONFIRM_REMOVE_FIELD 4108
#define IDS_IFD_CONFIRM_REMOVE_DRAWINGS 4109
#define IDS_IFD_SELECT_DRAWING 4110
#define IDS_IFD_PROGRESS 4111
#define IDS_IFD_CANNOT_FIND 4112
#define IDS_IFD_FAILED_OPEN 4113
#define IDS_IFD_FAILED_SAVE 4114
#define IDS_IFD_SUCCESS 4115
#define IDS_IFD_CANNOT_SET_FIELD 4116

// Release 16's product menu built through the host's automation interface.
#define IDS_MENU_SCRIPT_ERROR 4150
#define IDS_MENU_GROUP_NOT_FOUND 4151
#define IDS_MENU_PRODUCT 4152
#define IDS_MENU_HELP 4153
#define IDS_MENU_DEMO 4154
#define IDS_MENU_ONLINE 4155
#define IDS_MENU_HOME 4156
#define IDS_MENU_WHATS_NEW 4157
#define IDS_MENU_FAQ 4158
#define IDS_MENU_SUPPORT 4159
#define IDS_MENU_UPDATE 4160
#define IDS_MENU_ABOUT 4161
#define IDS_MENU_PURCHASE 4162

// Release 16's demo window: its empty template and the page it shows until the web page comes.
#define IDD_DEMO_DIALOG 204
#define IDR_HTML_DEMO 102
