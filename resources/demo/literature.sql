-- Literature of the demo localities (author, edition, volume), for the report "Verarbeitete Literatur"
-- and the locality sheet. Standard works on Swiss mineral localities.

UPDATE TFUNDORT SET FO_AUTOR = 'Graeser, S.; Cannon, R.; Drechsler, E.; Raber, T.; Roth, P.', FO_AUS = 'Faszination Lengenbach. Kristallographik Verlag, Achberg 2008' WHERE FO_KEY = 0;
UPDATE TFUNDORT SET FO_AUTOR = 'Stalder, H. A.; Wagner, A.; Graeser, S.; Stuker, P.', FO_AUS = 'Mineralienlexikon der Schweiz. Wepf, Basel 1998' WHERE FO_KEY IN (1, 4, 13, 28, 49, 55);
UPDATE TFUNDORT SET FO_AUTOR = 'Parker, R. L.; neu bearbeitet von Stalder, H. A.; de Quervain, F.; Niggli, E.; Graeser, S.', FO_AUS = 'Die Mineralfunde der Schweiz. Wepf, Basel 1973' WHERE FO_KEY IN (10, 12, 16, 27, 29);
