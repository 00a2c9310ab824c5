/*
 * Builds the program's seven file-type records once, into a function-local static set, and answers
 * lookups on it. Initialize fills the fixed array first and then the pointer list. A non-empty
 * pointer list is the only sign that this has happened, so every accessor returns nullptr, and
 * Named finds nothing, until Initialize has run. The pointers point into the array of the same
 * static set, so they stay valid for the whole run.
 */
#include "app/file_types.h"

#include <QStringList>
#include <array>

#include "export/svg/svg_export.h"
#include "platform/text_compare.h"

namespace qd {

namespace {

// kCount sizes the array, and the order of these indices is the order AllFileTypes reports.
enum Index { kText, kPdf, kBinary, kXPict, kPict, kPng, kSvg, kCount };

struct Set {
  std::array<FileType, kCount> types;
  std::vector<const FileType*> all;  // filled by Initialize
};

Set& TheSet() {
  static Set set;
  return set;
}

FileType Make(std::string name, std::string extensions, std::string macType, std::string macCreator,
              std::string uti) {
  FileType t;
  t.name = std::move(name);
  t.extensions = std::move(extensions);
  t.macType = std::move(macType);
  t.macCreator = std::move(macCreator);
  t.uti = std::move(uti);
  return t;
}

const FileType* Get(Index i) {
  const Set& set = TheSet();
  // Checks the list, not the array: before Initialize the array already holds default, empty
  // records.
  return set.all.empty() ? nullptr : &set.types[i];
}

}  // namespace

std::vector<QString> FileType::Patterns() const {
  std::vector<QString> out;
  // Empty parts between semicolons are skipped, so ";.txt;" yields only "*.txt".
  const QStringList parts = QString::fromStdString(extensions).split(u';', Qt::SkipEmptyParts);
  for (const QString& ext : parts) out.push_back(u'*' + ext);
  return out;
}

QString FileType::NameFilter() const {
  QStringList patterns;
  for (const QString& p : Patterns()) patterns << p;
  // For ".pict;.pic;.pct" the result is "image/pict (*.pict *.pic *.pct)".
  return QString::fromStdString(name) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

void FileTypes1::Initialize() {
  Set& set = TheSet();
  if (!set.all.empty()) return;
  set.types[kText] = Make("text/plain",
                          ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
                          "TEXT", "????", "public.text");
  set.types[kPdf] = Make("application/pdf", ".pdf", "PDF ", "prvw", "com.adobe.pdf");
  set.types[kBinary] = Make("Quendalor/binary", ".qndl", "TEXT", "qndl", "");
  set.types[kXPict] = Make("image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????", "");
  set.types[kPict] = Make("image/pict", ".pict;.pic;.pct", "PICT", "ttxt", "com.apple.pict");
  set.types[kPng] = Make("image/png", ".png", "PNGf", "ogle", "public.png");
  set.types[kSvg] = Make(kSvgTypeName, kSvgExtension, "SVG", "text", "public.text");
  // Each record is marked and listed only after all seven are made, in array order.
  for (FileType& t : set.types) {
    t.registered = true;
    set.all.push_back(&t);
  }
}

const FileType* FileTypes1::Text() { return Get(kText); }
const FileType* FileTypes1::Pdf() { return Get(kPdf); }
const FileType* FileTypes1::QuendalorBinary() { return Get(kBinary); }
const FileType* FileTypes1::ImageXPict() { return Get(kXPict); }
const FileType* FileTypes1::ImagePict() { return Get(kPict); }
const FileType* FileTypes1::Png() { return Get(kPng); }
const FileType* FileTypes1::ImageSvg() { return Get(kSvg); }

const std::vector<const FileType*>& FileTypes1::AllFileTypes() { return TheSet().all; }

const FileType* FileTypes1::Named(std::string_view name) {
  for (const FileType* t : TheSet().all)
    if (EqualsIgnoreCase(t->name, name)) return t;
  return nullptr;
}

// An unknown name, or a call before Initialize, gives an empty string.
QString FileTypes1::NameFilterFor(std::string_view name) {
  const FileType* t = Named(name);
  return t ? t->NameFilter() : QString();
}

}  // namespace qd
