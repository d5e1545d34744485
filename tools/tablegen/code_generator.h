#pragma once
// The C++ code of the table schema: namespace table with the row type languageDefine, the
// container Table and their deserializers, carrying the schema's build id.

#include <string>

namespace tablegen {

// Included by the generated source as "table/table_schema.h".
std::string generateHeader();
std::string generateSource();

}  // namespace tablegen
