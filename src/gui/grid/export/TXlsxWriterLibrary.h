#pragma once

#include <QString>
#include <xlsxwriter.h>

// libxlsxwriter, loaded at first use apart from the program's libraries. It zips through the
// system minizip, whose function names QuaZip (linked into the program) exports too with other
// meanings; linked plainly, the writer would call QuaZip's functions and crash.
struct TXlsxWriterLibrary
{
#define MINIAPPS_XLSX_FUNCTIONS(X)                                                                                     \
    X(workbook_new_opt)                                                                                                \
    X(workbook_add_worksheet)                                                                                          \
    X(workbook_add_format)                                                                                             \
    X(workbook_validate_sheet_name)                                                                                    \
    X(workbook_close)                                                                                                  \
    X(lxw_workbook_free)                                                                                               \
    X(format_set_num_format)                                                                                           \
    X(format_set_bold)                                                                                                 \
    X(format_set_align)                                                                                                \
    X(worksheet_set_column_pixels)                                                                                     \
    X(worksheet_freeze_panes)                                                                                          \
    X(worksheet_write_string)                                                                                          \
    X(worksheet_write_number)
#define MINIAPPS_XLSX_POINTER(name) decltype(&::name) name = nullptr;
    MINIAPPS_XLSX_FUNCTIONS(MINIAPPS_XLSX_POINTER)
#undef MINIAPPS_XLSX_POINTER

    // The loaded library, or nullptr with AErrorText (when given) telling why.
    static const TXlsxWriterLibrary *Get(QString *AErrorText = nullptr);
};
