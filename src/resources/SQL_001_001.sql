// 汇总计算器: the title of a saved sum.
ALTER TABLE T_001_SUM ADD TITLE "_VARCHAR_50";
