/*
 * Ties the lifetime of a LAN-fax feature to its device object.
 */
#include "complugins/devmode/xoempdevxps.h"

#include "complugins/features/lanfax/lanfaxverticalfeature.h"

XOemPdevXps::XOemPdevXps() : m_pLanFax(std::make_unique<LanFaxVerticalFeature>()) {}

XOemPdevXps::~XOemPdevXps()
{
    m_pLanFax.reset();
}
