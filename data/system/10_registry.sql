-- The user ADMIN (no password set) and the registry rows of the files and standards shipped with the
-- system. Numbers 1 … 107 are reserved for them; files that users create are numbered from 108.
INSERT INTO "User" ("UserName", "Password", "Note") VALUES ('ADMIN', '', '系统管理员');
-- 1–4: the standard quota libraries (budget, estimate, sub-item index, composite index); 10: a second
-- standard budget library. Each is the library database 定额标准\<Name>.DE<FType>.
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (1, 1, '预算定额', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (2, 3, '概算定额', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (3, 5, '分项指标', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (4, 7, '综合指标', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (10, 1, '预算定额（二）', 'SYSTEM');
-- 8: the built-in road-maintenance fee and vehicle tax standard; 9: the built-in fee-rate standard;
-- 11: a sample progressive-fee scale (示例).
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (8, 18, '养路费车船税标准（示例）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (9, 19, '费率标准（示例）', 'SYSTEM');
INSERT INTO "FileName" ("FID", "FType", "Name", "UserName") VALUES (11, 17, '建设单位管理费累进办法（示例）', 'SYSTEM');
