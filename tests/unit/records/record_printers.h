#pragma once

#include "qstring_printer.h"
#include "record_store.h"

#include <ostream>

// Lets a failed expectation show attempts and results by their names.
namespace kz::records {

inline void PrintTo(AttemptResult result, std::ostream* out) {
    *out << resultName(result).toStdString();
}

inline void PrintTo(RecordStore::Begin begin, std::ostream* out) {
    *out << (begin == RecordStore::Begin::Begun         ? "Begun"
             : begin == RecordStore::Begin::SerialTaken ? "SerialTaken"
                                                        : "Failed");
}

inline void PrintTo(const Attempt& a, std::ostream* out) {
    *out << "{id " << a.id << ", " << a.time.toString(Qt::ISODateWithMs).toStdString() << ", "
         << a.station.toStdString() << ", " << a.port.toStdString() << ", "
         << a.operatorName.toStdString() << ", " << kindName(a.kind).toStdString() << ", serial \""
         << a.serial.toStdString() << "\", " << resultName(a.result).toStdString() << ", "
         << a.durationMs << " ms, firmware " << a.firmware.toStdString() << ", "
         << a.configurationSha256.toStdString() << ", tool " << a.toolVersion.toStdString()
         << ", template " << a.templateFile.toStdString() << (a.rework ? ", rework}" : "}");
}

} // namespace kz::records
