#pragma once
// Finds a row of the designer's property editor by its key.

#include "platform/report/designer/Properties.h"

#include <stdexcept>

inline const report::designer::Property &property(const std::vector<report::designer::Property> &list, const QString &key)
{
    for (const report::designer::Property &p : list)
        if (p.key == key)
            return p;
    throw std::runtime_error(("no property " + key).toStdString());
}
