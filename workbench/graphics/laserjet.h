// The LaserJet form page: the current crystal form as a framed half sheet
// in PCL 5 with HP-GL/2 figures (the stereographic projection of its face
// poles, its polyhedron as drawn on the screen, its name, counts, faces or
// simple forms and the crystal's data), two forms to a sheet, written to
// the printer port.
#pragma once

#include <string_view>

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"
#include "workbench/engine/vecmat.h"

// 0: the next figure starts a sheet (upper half); 1: it goes to the lower half.
extern Byte SheetHalf;
// ISO 8859-2 codes of the screen font's Polish letters 0x8C..0x9D.
extern const Array1Based<Byte, 18> PrinterLetterCodes;

// Prints one figure: the polyhedron (Faces, Edges and the screen positions
// and line styles of its last drawing) turned by M, with its name and counts.
// A printer that does not take the page is reported on the status line.
void PrintFormPage(std::string_view FormName, Byte FaceTotal, Byte VertexTotal, Byte EdgeTotal,
                   const TMat3& M);
// Writes "PU " X1 "," Y1 ",PD " X2 "," Y2.
void PlotSegment(int X1, int Y1, int X2, int Y2);
// Writes S, screen-font code points, in the printer's characters.
void PrintFontText(std::string_view S);
// The next figure starts a new sheet.
void ResetPrintSheet();
