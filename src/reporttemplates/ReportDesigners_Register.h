#pragma once

// Registers every printed report designer of the program by its name
// ("rptGY03", "rptA4GY03" ...) with report::Designers. The report factory
// (basPublic::Report_Get) calls it once, the first time it needs a designer.
namespace reporttemplates {
void ReportDesigners_Register();
}
