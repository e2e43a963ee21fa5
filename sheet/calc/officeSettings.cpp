/*
 * Stores one option in the office's configuration through UNO. The provider is asked for an
 * updatable view of a single configuration node, the property is set on that view, and the batch
 * is committed. A missing interface raises a UNO exception, which goes on to the caller.
 */
#include "sheet/calc/officeSettings.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>

namespace mailora::calc {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

void setAlienFormatWarning(const Reference<css::uno::XComponentContext>& context, bool warn) {
    Reference<css::lang::XMultiServiceFactory> provider(
        context->getServiceManager()->createInstanceWithContext(
            "com.sun.star.configuration.ConfigurationProvider", context),
        UNO_QUERY_THROW);
    css::beans::NamedValue node;
    node.Name = "nodepath";
    node.Value <<= rtl::OUString("/org.openoffice.Office.Common/Save/Document");
    const Any nodeArgument(node);
    const css::uno::Sequence<Any> args(&nodeArgument, 1);
    Reference<css::beans::XPropertySet> settings(
        provider->createInstanceWithArguments(
            "com.sun.star.configuration.ConfigurationUpdateAccess", args),
        UNO_QUERY_THROW);
    settings->setPropertyValue("WarnAlienFormat", Any(warn));
    // The new value is only pending in the view until this commit writes it to the configuration.
    Reference<css::util::XChangesBatch>(settings, UNO_QUERY_THROW)->commitChanges();
}

}  // namespace mailora::calc
