// The generated table code: how its deserializers walk tags.

#include "table/table_schema.h"

#include <gtest/gtest.h>

#include "table/table_error.h"
#include "table_bytes.h"

namespace {

using tabletest::Bytes;
using tabletest::kEnglishTag;
using tabletest::kIdTag;
using tabletest::row;

// Takes a bare body, with no file header and no length in front, so the reader's bound is the end
// of the data. Exceptions pass through to the test.
table::Table deserialize(const Bytes& body) {
  tabfile::MemoryStream stream(body.data);
  tabfile::DataReader reader(stream);
  table::Table config;
  table::Table::Deserialize(config, reader);
  return config;
}

TEST(TableSchema, EveryFieldHasTheTagOfItsPosition) {
  const auto& fields = table::languageDefineFields;
  ASSERT_EQ(fields.size(), 14u);
  EXPECT_EQ(fields.front().name, "ID");
  EXPECT_EQ(fields.back().name, "c_german");
  Bytes fieldsBytes;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Each text is the field's own name with "!" added, so no two are equal and a tag that filled
    // the wrong member would show. The tag is 0x60000 plus the position: 0x60000 for ID, up to
    // 0x6000d for the fourteenth field.
    fieldsBytes.field(0x60000 + static_cast<std::int32_t>(i), std::string(fields[i].name) + "!");
  }
  const table::Table config = deserialize(row(fieldsBytes));
  ASSERT_EQ(config.language.size(), 1u);
  for (const auto& field : fields) {
    EXPECT_EQ(config.language[0].*field.member, std::string(field.name) + "!");
  }
}

TEST(TableSchema, RowsComeInFileOrderAndARepeatedFieldOverwrites) {
  // The first row carries its ID twice, and the later "b" replaces "a" without starting a new row.
  const Bytes body = Bytes()
                         .append(row(Bytes().field(kIdTag, "a").field(kIdTag, "b")))
                         .append(row(Bytes().field(kIdTag, "c")));
  const table::Table config = deserialize(body);
  ASSERT_EQ(config.language.size(), 2u);
  EXPECT_EQ(config.language[0].ID, "b");
  EXPECT_EQ(config.language[1].ID, "c");
}

// A tag of another generation is passed over by its own four bytes only; the next four bytes
// are read as the next tag.
TEST(TableSchema, UnknownTagIsPassedOverByItsFourBytes) {
  // After the ID, 0x70003 matches no field and is skipped. 0x12345 is then taken as a tag, not as
  // a value belonging to it, and is skipped as well, which brings the reader exactly to the
  // English field.
  const Bytes fields =
      Bytes().field(kIdTag, "key").int32(0x70003).int32(0x12345).field(kEnglishTag, "Text");
  // The same rule is tried one level up, with an unknown tag before the row and another after it.
  const Bytes body = Bytes().int32(0x50002).append(row(fields)).int32(0x7fff0000);
  const table::Table config = deserialize(body);
  ASSERT_EQ(config.language.size(), 1u);
  EXPECT_EQ(config.language[0].ID, "key");
  EXPECT_EQ(config.language[0].c_english, "Text");
}

TEST(TableSchema, StoredMinusOneTagEndsTheStruct) {
  const Bytes fields = Bytes().field(kIdTag, "key").int32(-1);
  // There are two ends here. The -1 inside the row ends only that row, and the one after it ends
  // the table, so the well-formed row behind it is not added.
  const Bytes body = row(fields).int32(-1).append(row(Bytes().field(kIdTag, "never read")));
  const table::Table config = deserialize(body);
  ASSERT_EQ(config.language.size(), 1u);
  EXPECT_EQ(config.language[0].ID, "key");
}

// The field loop stops when fewer than four bytes are left; the leftover bytes belong to no
// field.
TEST(TableSchema, StructEndingOneToThreeBytesAfterItsLastFieldStopsThere) {
  for (std::size_t extra = 1; extra <= 3; ++extra) {
    Bytes fields = Bytes().field(kIdTag, "key").field(kEnglishTag, "Text");
    // The filler is added before row() writes the length, so the leftover bytes lie inside the
    // struct and not behind it.
    fields.data.resize(fields.data.size() + extra, 0x06);
    const table::Table config = deserialize(row(fields));
    ASSERT_EQ(config.language.size(), 1u) << extra;
    EXPECT_EQ(config.language[0].ID, "key");
    EXPECT_EQ(config.language[0].c_english, "Text");
  }
}

TEST(TableSchema, EmptyBodyGivesNoRowsAndAnIdOnlyRowLeavesTheRestEmpty) {
  EXPECT_TRUE(deserialize(Bytes()).language.empty());

  const table::Table config = deserialize(row(Bytes().field(kIdTag, "only")));
  ASSERT_EQ(config.language.size(), 1u);
  for (const auto& field : table::languageDefineFields) {
    // Fields that were not stored must be empty strings; only the ID has a text.
    EXPECT_EQ(config.language[0].*field.member, field.name == "ID" ? "only" : "");
  }
}

TEST(TableSchema, FieldCrossingTheStructBoundIsOutOfStructBound) {
  Bytes fields = Bytes().field(kIdTag, "key");
  // The ID field takes 4 + 4 + 3 = 11 bytes but the row claims 10. The last letter is in the data
  // and only the row's bound forbids reading it.
  Bytes body =
      Bytes().int32(tabletest::kRowTag).int32(static_cast<std::int32_t>(fields.data.size() - 1));
  body.append(fields);
  EXPECT_THROW(deserialize(body), tabfile::OutOfStructBound);
}

TEST(TableSchema, HandlersAreMadeOnceAndReadLikeDeserialize) {
  // Compares addresses: repeated calls must return a reference to the same handler object.
  EXPECT_EQ(&table::Table::TableDeserializeHandler(), &table::Table::TableDeserializeHandler());
  EXPECT_EQ(&table::Table::languageDefineDeserializeHandler(),
            &table::Table::languageDefineDeserializeHandler());
  // ReadStruct reads a length first, so the table body is wrapped in one here, unlike the bare
  // body that Deserialize takes.
  const Bytes body = Bytes().structure(row(Bytes().field(kIdTag, "key")));
  tabfile::MemoryStream stream(body.data);
  tabfile::DataReader reader(stream);
  const table::Table config =
      reader.ReadStruct<table::Table>(table::Table::TableDeserializeHandler());
  ASSERT_EQ(config.language.size(), 1u);
  EXPECT_EQ(config.language[0].ID, "key");
  EXPECT_EQ(table::Table::GetBuildID().size(), 32u);
}

}  // namespace
