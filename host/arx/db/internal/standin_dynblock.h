// The stand-in's way to make dynamic blocks: properties defined on a block, values set on a
// reference. Values that differ from the defaults send the reference through an anonymous
// representation, one per distinct set of values.
#pragma once
#include "dbsymtb.h"
#include "standin_fieldtable.h"
#include <vector>

namespace standin {

template <>
struct FileFields<DynProperty> {
  static constexpr FileField<DynProperty> kTable[] = {
      field<&DynProperty::name>("name"),   field<&DynProperty::type>("type"),
      field<&DynProperty::value>("value"), field<&DynProperty::readOnly>("readOnly"),
      field<&DynProperty::show>("show"),
  };
  // A reference keeps only the name and value.
  static constexpr FileField<DynProperty> kValueTable[] = {
      field<&DynProperty::name>("name"),
      field<&DynProperty::value>("value"),
  };
};

// A hash of a representation's values (or of the values looked for) that equal values share:
// each value is read by its property's type in the dynamic block's properties.
std::size_t representationHash(const std::vector<DynProperty>& values,
                               const std::vector<DynProperty>& properties);

HOST_API_BEGIN
// Adds the property to the block, or replaces the one of the same name (case ignored).
Acad::ErrorStatus defineDynProperty(const AcDbObjectId& block, const DynProperty& property);

// Sets the reference's values by property name (case ignored; unknown names are refused) and
// points it at the dynamic block itself, when every value is its default, or else at the
// representation of those values, made on first use.
Acad::ErrorStatus setDynValues(const AcDbObjectId& reference, const std::vector<DynProperty>& values);
HOST_API_END

}  // namespace standin
