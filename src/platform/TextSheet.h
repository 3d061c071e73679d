#pragma once
// A text file read as the spreadsheet program opens one with its default
// settings: one row a line, cells separated by tab characters, a cell that
// begins with a double quote taken up to its closing quote (with "" for one
// quote, and tabs and line breaks inside it kept). Lines end at CR LF, LF or
// CR. The text is Windows-1252 unless the file begins with a UTF-8 or UTF-16
// byte-order mark.
//
// Unlike the spreadsheet program, a cell of digits stays the text it is: a
// product code keeps its leading zeros and all of its digits.
//
// The file is read whole, at most kMaxFileSize bytes; the cells come as a
// SheetCells block of the extent asked for.

#include "platform/SheetCells.h"

#include <QByteArray>
#include <QString>

namespace TextSheet {

constexpr qint64 kMaxFileSize = 64LL * 1024 * 1024;

SheetCells FromBytes(const QByteArray& bytes, int rows, int columns);
// Raises KvError 75 naming the file when it cannot be read or is larger
// than kMaxFileSize.
SheetCells Read(const QString& path, int rows, int columns);

}  // namespace TextSheet
