#pragma once

// The groups of printed report designers. Each group registers its designers
// by name with report::Designers; ReportDesigners_Register calls them all.


namespace reporttemplates {

// The estimate summary and fee-table designers (rptFB01, rptGY01 … rptA4GY07,
// rptKX09, rptA4KX09, rptA4JY07).
void RegisterEstimateDesigners();
// The item-sheet and unit-price table designers (rptGY08 … rptA4GY12, rptKX06,
// rptA4KX06, rptA4JY05, rptBD04_3_hn, rptA4GY08_yn).
void RegisterItemSheetDesigners();
// The bill designers (rptBD01 … rptBD03_2, rptBD05), with the unit-price
// analysis designers.
void RegisterBillDesigners();
// The unit-price analysis designers (rptBD04_1 … rptBD04_6, rptBD04_5_jx,
// rptBD04_6_jx); RegisterBillDesigners calls it.
void RegisterBillAnalysisDesigners();

}  // namespace reporttemplates
