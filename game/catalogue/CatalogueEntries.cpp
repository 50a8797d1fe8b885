// The three plain records' tables, keys in each catalogue's documented order.
#include "game/catalogue/CatalogueEntries.h"

namespace catalogue {
namespace {

using Role = KeyRole;

}  // namespace

// Need, range and role go only into each row's KeySpec, which the checks read; readFields uses
// just the name and the target. A missing required key therefore still leaves its field at the
// empty value.
const Fields<EraserEntry>& EraserEntry::catalogueFields() {
    using E = EraserEntry;
    // Built on the first call and shared afterwards. The key names are string literals, so the
    // string_views that keysOf copies into a schema stay valid.
    static const Fields<E> fields = {
        {"Image Name", &E::imageName, Need::Required, Role::File},
        {"Category Code", &E::categoryCode, Need::Required},
        {"Page Number", &E::pageNumber, Need::Required, kMakeupPages},
        {"Position", &E::position},
        {"Hold Position Offset", &E::holdPositionOffset},
        {"Size", &E::size, Need::Optional, kDotSizes},
        {"HasBottle", &E::hasBottle},
        {"Bottle Name", &E::bottleName, Need::Optional, Role::File},
        {"Bottle Position", &E::bottlePosition},
    };
    return fields;
}

const Fields<SpaItemEntry>& SpaItemEntry::catalogueFields() {
    using E = SpaItemEntry;
    // Row order matters where a role repeats: both "Item Code" and "Tag" are Role::Code, and
    // keyWithRole returns the first, "Item Code".
    static const Fields<E> fields = {
        {"Name", &E::name, Need::Optional, Role::Label},
        {"Item Code", &E::itemCode, Need::Required, Role::Code},
        {"Image", &E::image, Need::Optional, Role::File},
        {"Position", &E::position},
        {"ZOrder", &E::zOrder},
        {"Tag", &E::tag, Need::Optional, Role::Code},
        {"Page Number", &E::pageNumber, Need::Required, kSpaPages},
        {"Maskable", &E::maskable},
        {"Removable", &E::removable},
        {"Mask Image Position Offset", &E::maskImagePositionOffset},
        {"Mask Size", &E::maskSize, Need::Optional, kDotSizes},
    };
    return fields;
}

const Fields<SpaBarEntry>& SpaBarEntry::catalogueFields() {
    using E = SpaBarEntry;
    // "Page Number" runs from 1 to 7 here: an 8 is reported by rangeProblem, yet readFields still
    // stores 8 in the record.
    static const Fields<E> fields = {
        {"Image", &E::image, Need::Required, Role::File},
        {"Position", &E::position},
        {"ZOrder", &E::zOrder},
        {"Tag", &E::tag, Need::Required, Role::Code},
        {"Page Number", &E::pageNumber, Need::Required, kSpaPages},
        {"HasShadow", &E::hasShadow},
        {"Shadow Name", &E::shadowName, Need::Optional, Role::File},
        {"Shadow Position", &E::shadowPosition},
    };
    return fields;
}

}  // namespace catalogue
