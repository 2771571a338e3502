-- The user ADMIN (no password set) and the registry rows of the files and standards shipped with the
-- system. Numbers 1 … 107 are reserved for them; files that users create are numbered from 108.
INSERT INTO "User" ("UserName", "Password", "Note") VALUES ('ADMIN', '', '系统管理员');
-- 1–4: the standard quota libraries (budget, estimate, sub-item index, composite index); 10: a second
-- standard budget library. Each is the library database 定额标准\<Name>.DE<FType>.
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (1, 1, '示例预算定额', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (2, 3, '示例概算定额', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (3, 5, '示例分项指标', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (4, 7, '示例综合指标', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (10, 1, '示例预算定额（二）', 'SYSTEM');
-- 5: the progressive scale of the supervision fee; 6, 7: two progressive scales of the construction management
-- fee (the imports write the management-fee option as 6 or 7).
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (5, 17, '监理费累进办法（示例）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (6, 17, '建设单位管理费累进办法（示例一）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (7, 17, '建设单位管理费累进办法（示例二）', 'SYSTEM');
-- 8: the built-in road-maintenance fee and vehicle tax standard; 9: the built-in fee-rate standard;
-- 11: a sample regional fee-rate standard, offered to files whose region is 福建 (and 厦门); 12: a sample
-- material supply-price list.
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (8, 18, '养路费车船税标准（示例）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (9, 19, '费率标准（示例）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (11, 19, '福建地区费率标准（示例）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (12, 20, '材料供应价格（示例）', 'SYSTEM');
