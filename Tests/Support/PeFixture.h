// Small PE files made by tests: a PE32+ image with one .rsrc section that
// holds a version resource, built from version blocks.
#pragma once

#include <cstdint>
#include <string>

namespace lwtest {

// One version block: header, key, value and children, padded to four bytes.
std::string VersionBlock(const std::string& key, uint16_t type, const std::string& value, uint16_t valueLength,
                         const std::string& children);
// One text entry of a string table ("CompanyName" = "Acme Works").
std::string VersionTextEntry(const std::string& key, const std::string& value);
// The fixed file information: file version words (MS, LS), product version words (MS, LS).
std::string FixedFileInfo(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS);
// A PE32+ file whose one resource (type resourceType, id 1, language 0x409)
// holds versionBlock; a resource type other than 16 makes a file without
// version information.
std::string PeWithResource(const std::string& versionBlock, uint32_t resourceType = 16);

}  // namespace lwtest
