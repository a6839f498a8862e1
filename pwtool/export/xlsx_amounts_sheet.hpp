#pragma once
#include <xlsxwriter.h>

#include "pwtool/export/export_table.hpp"
#include "pwtool/export/xlsx_cells.hpp"

namespace pwtool {

// Every stored amount, comment and remark, a row each as the CSV gives them.
void write_amounts_sheet(lxw_worksheet* sheet, const XlsxFormats& formats, const Table& amounts);

}  // namespace pwtool
